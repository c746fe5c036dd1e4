/*
 * Checks the pure arithmetic behind the main dialog's layout, using a 640-pixel-wide screen.
 * PlaceMainWindow turns the client size, caption, optional menu and optional bitmap into a window
 * rectangle. PlaceControl maps a control's screen rectangle to its new client position under that
 * placement. MainPaintLayout derives, from control rectangles, where labels and lamps are painted.
 */
#include "installer/ui/main_layout.h"

#include <gtest/gtest.h>

namespace installer::ui {
namespace {

// The main dialog on the virtual display: client 530 x 196 (265 x 98 dialog units), caption 20,
// menu 18.
MainLayoutInput Input(bool menu, bool bitmap, int bw = 0, int bh = 0) {
    MainLayoutInput in;
    in.screenWidth = 640;
    in.clientWidth = 530;
    // With a menu the client is 18 pixels shorter, so caption, menu and client add up to 216 in
    // both cases.
    in.clientHeight = menu ? 178 : 196;
    in.captionHeight = 20;
    in.menuHeight = menu ? 18 : 0;
    in.bitmapWidth = bw;
    in.bitmapHeight = bh;
    in.withBitmap = bitmap;
    return in;
}

TEST(MainLayoutTest, WithoutBitmapCentredAtTheTop) {
    const MainLayoutInput in = Input(true, false);
    const MainWindowPlacement p = PlaceMainWindow(in);
    // Centred on the 640-pixel screen: 320 - 530 / 2 = 55; with a menu the height holds a further
    // 18 beyond caption, menu and client.
    EXPECT_EQ(p.left, 320 - 265);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.width, 530);
    EXPECT_EQ(p.height, 178 + 20 + 18 + 18);
    EXPECT_FALSE(p.widened);
    // A control whose window rectangle now starts at (100, 60) on the screen.
    const POINT at = installer::ui::PlaceControl(in, p, RECT{100, 60, 140, 80});
    EXPECT_EQ(at.x, 100 - 55);
    // x loses the window's left (55) and y loses caption 20, menu 18 and 10 more, giving (45, 12).
    EXPECT_EQ(at.y, 60 - 20 - 18 - 10);
}

TEST(MainLayoutTest, NarrowBitmapAddsItsHeightOnly) {
    const MainLayoutInput in = Input(false, true, 301, 121);
    const MainWindowPlacement p = PlaceMainWindow(in);
    EXPECT_EQ(p.left, 55);
    EXPECT_EQ(p.width, 530);
    EXPECT_EQ(p.height, 196 + 20 + 121);
    EXPECT_FALSE(p.widened);
    const POINT at = installer::ui::PlaceControl(in, p, RECT{100, 60, 140, 80});
    EXPECT_EQ(at.x, 45);
    // Without a menu, controls drop below the 121-pixel bitmap: 60 + 121 - 20 - 10 = 151.
    EXPECT_EQ(at.y, 60 + 121 - 20 - 10);
}

TEST(MainLayoutTest, WideBitmapWidensTheDialogAndCentresTheControls) {
    const MainLayoutInput in = Input(true, true, 601, 50);
    const MainWindowPlacement p = PlaceMainWindow(in);
    EXPECT_TRUE(p.widened);
    // A 601-pixel bitmap is wider than the 530 client, so the window takes its width; 601 / 2
    // truncates to 300.
    EXPECT_EQ(p.left, 320 - 300);
    EXPECT_EQ(p.width, 601);
    EXPECT_EQ(p.height, 178 + 20 + 18 + 50 + 18);
    const POINT at = installer::ui::PlaceControl(in, p, RECT{100, 60, 140, 80});
    // Controls move right by half the extra width: 100 - 20 + 71 / 2 = 115.
    EXPECT_EQ(at.x, 100 - 20 + (601 - 530) / 2);
    EXPECT_EQ(at.y, 60 + 50 - 20 - 18 - 10);
}

TEST(MainLayoutTest, FailedBitmapLaysOutWithSizeZero) {
    const MainLayoutInput in = Input(false, true, 0, 0);
    const MainWindowPlacement p = PlaceMainWindow(in);
    EXPECT_FALSE(p.widened);
    // A bitmap that reports size 0 adds no height and does not widen, though withBitmap is set.
    EXPECT_EQ(p.height, 196 + 20);
}

TEST(MainPaintLayoutTest, LabelsAndLampsFollowTheControls) {
    installer::ui::MainPaintInput in;
    in.window = {50, 0, 580, 250};
    in.totalBar = {63, 200, 477, 224};
    in.targetField = {163, 45, 479, 69};
    in.currentFile = {163, 99, 479, 123};
    in.currentFileFrame = {61, 151, 479, 179};
    in.totalFrame = {61, 199, 479, 227};
    in.captionAndMenu = 38;
    in.textHeight = 16;
    in.decompressingTextWidth = 104;
    const MainPaintGeometry g = MainPaintLayout(in);
    // Label x is the total bar's left in window terms (63 - 50 = 13); y is the field's top less
    // caption-and-menu 38, plus 2.
    EXPECT_EQ(g.installingIn, (POINT{13, 45 - 38 + 2}));
    EXPECT_EQ(g.file, (POINT{13, 99 - 38 + 2}));
    EXPECT_EQ(g.currentFile, (POINT{13, 151 - 16 - 38}));
    EXPECT_EQ(g.total, (POINT{13, 199 - 16 - 38}));
    const int q = 99 - 38;
    // q is the current-file field's top in client terms (61); the 17-pixel copy lamp sits at 163 -
    // 50 = 113, its text 30 further right.
    EXPECT_EQ(g.copying, (POINT{113 + 30, q - 20}));
    EXPECT_EQ(g.copyLamp, (RECT{113, q - 20, 130, q - 3}));
    // r is that field's right edge in client terms (429) less the text width 104, i.e. 325; the
    // lamp sits 30 pixels left of the text.
    const int r = 479 - 50 - 104;
    EXPECT_EQ(g.decompressing, (POINT{r, q - 20}));
    EXPECT_EQ(g.decompressLamp, (RECT{r - 30, q - 20, r - 13, q - 3}));
}

}  // namespace
}  // namespace installer::ui
