/*
 * Checks module icons. AddModuleIcon registers a picture under a name, LoadIcon finds it again,
 * and DrawIcon copies its pixels onto the test surface. SetUp registers one picture named "Disk",
 * which Picture builds from Expected, and paints the 64x48 area green. ExpectIconAt then
 * recomputes every surface pixel from Expected, so a misplaced pixel, a drawn transparent pixel or
 * a pixel outside the clip fails. Registering again under the same name in another case changes
 * the picture but not the handle.
 */
#include "platform/user/icon.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/tests/surface_fixture.h"
#include "platform/user/module.h"

namespace gdi::testing {
namespace {

// A picture whose every pixel tells where it is: a transparent frame one pixel wide, a red
// diagonal and, elsewhere, a colour made of the column and row.
COLORREF Expected(int column, int row) {
    // The frame is tested before the diagonal, so (0, 0) is transparent and not red.
    if (column == 0 || row == 0 || column == kIconWidth - 1 || row == kIconHeight - 1)
        return kIconTransparent;
    if (column == row) return kRed;
    // For example, column 3 and row 5 give RGB(24, 40, 64).
    return RGB(static_cast<BYTE>(column * 8), static_cast<BYTE>(row * 8), 64);
}

// Pixels go in row after row, so (column, row) sits at index row * kIconWidth + column.
std::vector<COLORREF> Picture() {
    std::vector<COLORREF> pixels;
    for (int row = 0; row < kIconHeight; ++row)
        for (int column = 0; column < kIconWidth; ++column) pixels.push_back(Expected(column, row));
    return pixels;
}

class IconTest : public SurfaceTest {
  protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        module = AddModule("ICONTEST", "A:\\ICONTEST.EXE", {});
        ASSERT_TRUE(AddModuleIcon(module, "Disk", Picture()));
        surface.FillRect({0, 0, surface.Width(), surface.Height()}, kGreen);
    }

    // Checks the surface after the icon was drawn at (x, y): its pixels where the surface and
    // `clip` show them, green everywhere else.
    void ExpectIconAt(int x, int y, const RECT& clip) const {
        // A pixel shows the icon only if it falls inside the icon and inside clip, which is given
        // in surface coordinates. ASSERT_EQ returns from this helper at the first wrong pixel.
        for (int sy = 0; sy < surface.Height(); ++sy)
            for (int sx = 0; sx < surface.Width(); ++sx) {
                const int column = sx - x, row = sy - y;
                const bool inside = column >= 0 && row >= 0 && column < kIconWidth &&
                                    row < kIconHeight && sx >= clip.left && sx < clip.right &&
                                    sy >= clip.top && sy < clip.bottom;
                COLORREF want = kGreen;
                if (inside && Expected(column, row) != kIconTransparent)
                    want = Expected(column, row);
                ASSERT_EQ(surface.GetPixel(sx, sy), want) << sx << "," << sy;
            }
    }

    HINSTANCE module{};
};

TEST_F(IconTest, FoundByNameInItsOwnModuleOnly) {
    // The name "Disk" is found as "DISK" and as "disk" with the same handle, so lookup ignores
    // case.
    const HICON icon = LoadIcon(module, "DISK");
    EXPECT_FALSE(IsNull(icon));
    EXPECT_EQ(LoadIcon(module, "disk"), icon);
    EXPECT_TRUE(IsNull(LoadIcon(module, "DISKETTE")));
    EXPECT_TRUE(IsNull(LoadIcon(module, nullptr)));
    const HINSTANCE other = AddModule("ICONTEST2", "A:\\OTHER.EXE", {});
    EXPECT_TRUE(IsNull(LoadIcon(other, "DISK")));
    EXPECT_TRUE(IsNull(LoadIcon(HINSTANCE{}, "DISK")));
}

TEST_F(IconTest, RefusesPicturesOfAnotherSizeAndUnknownModules) {
    // A 16x16 picture, an empty name and a handle never returned by AddModule are each refused,
    // and the refused name cannot be loaded.
    EXPECT_FALSE(AddModuleIcon(module, "SMALL", std::vector<COLORREF>(16 * 16, kRed)));
    EXPECT_FALSE(AddModuleIcon(module, "", Picture()));
    EXPECT_FALSE(AddModuleIcon(HandleFromWord<HINSTANCE>(0x7777), "DISK", Picture()));
    EXPECT_TRUE(IsNull(LoadIcon(module, "SMALL")));
}

TEST_F(IconTest, DrawsItsPixelsAndLetsTheTransparentOnesThrough) {
    EXPECT_TRUE(DrawIcon(hdc, 10, 5, LoadIcon(module, "DISK")));
    ExpectIconAt(10, 5, {0, 0, 64, 48});
}

TEST_F(IconTest, DrawsOnlyInsideTheSurfaceAndTheClip) {
    // At (48, 30) only the upper-left 16 columns and 18 rows fall on the surface.
    EXPECT_TRUE(DrawIcon(hdc, 48, 30, LoadIcon(module, "DISK")));
    ExpectIconAt(48, 30, {0, 0, 64, 48});

    surface.FillRect({0, 0, 64, 48}, kGreen);
    // At (-20, -10) only the part from column 20 and row 10 onward shows.
    EXPECT_TRUE(DrawIcon(hdc, -20, -10, LoadIcon(module, "DISK")));
    ExpectIconAt(-20, -10, {0, 0, 64, 48});

    // A device context at (4, 6) that may draw only in a band of the surface.
    surface.FillRect({0, 0, 64, 48}, kGreen);
    const RECT band{0, 10, 64, 20};
    // The DC's origin (4, 6) plus the drawing position (2, 1) puts the icon at surface (6, 7), and
    // band limits it to surface rows 10 to 19.
    const HDC child = CreateSurfaceDC(surface, {4, 6}, band);
    EXPECT_TRUE(DrawIcon(child, 2, 1, LoadIcon(module, "DISK")));
    ExpectIconAt(6, 7, band);
    EXPECT_TRUE(DeleteDC(child));
}

TEST_F(IconTest, AReplacedIconKeepsItsHandleAndDrawsTheNewPicture) {
    const HICON icon = LoadIcon(module, "DISK");
    // The lowercase "disk" replaces "Disk". The new all-blue picture has no transparent pixels, so
    // exactly 32 * 32 pixels turn blue.
    ASSERT_TRUE(AddModuleIcon(module, "disk", std::vector<COLORREF>(32 * 32, kBlue)));
    EXPECT_EQ(LoadIcon(module, "DISK"), icon);
    EXPECT_TRUE(DrawIcon(hdc, 0, 0, icon));
    EXPECT_EQ(Count({0, 0, 32, 32}, kBlue), 32 * 32);
    EXPECT_EQ(Count({0, 0, 64, 48}, kGreen), 64 * 48 - 32 * 32);
}

TEST_F(IconTest, NothingIsDrawnWithoutAnIconOrADeviceContext) {
    // A null icon or a null DC makes DrawIcon fail and leaves every pixel green.
    EXPECT_FALSE(DrawIcon(hdc, 0, 0, HICON{}));
    EXPECT_FALSE(DrawIcon(HDC{}, 0, 0, LoadIcon(module, "DISK")));
    EXPECT_EQ(Count({0, 0, 64, 48}, kGreen), 64 * 48);
}

}  // namespace
}  // namespace gdi::testing
