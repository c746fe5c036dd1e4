/*
 * Checks the fixed screen the drawing layer reports: a 640 by 480 display with set caption, menu,
 * icon, frame and border sizes and 8 by 16 dialog base units. Indices outside the tables read as
 * zero and black. The caption colours a percent bar uses for its fill and its two text colours
 * must differ from one another.
 */
#include <gtest/gtest.h>

#include "platform/gdi/display.h"

namespace {

TEST(Display, IsAVgaScreenWithTheSystemFontCell) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 18);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(gdi::kDialogBaseUnitX, 8);
    EXPECT_EQ(gdi::kDialogBaseUnitY, 16);
}

TEST(Display, UnknownIndicesGiveZeroAndBlack) {
    EXPECT_EQ(GetSystemMetrics(-1), 0);
    // The count itself is out of range, just as kSysColorCount is for the colours below.
    EXPECT_EQ(GetSystemMetrics(SM_CMETRICS), 0);
    EXPECT_EQ(GetSysColor(-1), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(kSysColorCount), RGB(0, 0, 0));
}

// A percent bar's fill and its two text colours must be told apart on the screen.
TEST(Display, CaptionColoursDifferFromEachOther) {
    const COLORREF fill = GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF below = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    const COLORREF above = GetSysColor(COLOR_CAPTIONTEXT);
    EXPECT_EQ(fill, RGB(0, 0, 128));
    EXPECT_NE(below, above);
    EXPECT_NE(below, fill);
    EXPECT_NE(above, fill);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

}  // namespace
