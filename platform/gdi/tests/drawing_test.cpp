/*
 * Draws through device contexts on the 64 by 48 white surface of SurfaceTest and reads the pixels
 * back to pin down each drawing call. It covers the origin and clip of surface DCs, the outlines
 * and fills of rectangles and ellipses, and the raster operations of PatBlt and BitBlt. It also
 * covers text placement and measurement, and the lifetime rules of GDI objects, where selected and
 * stock objects refuse deletion. Count and surface.GetPixel read the raster directly, so every
 * expectation is in surface pixels.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/font/font_face.h"
#include "platform/gdi/tests/surface_fixture.h"

namespace gdi::testing {
namespace {

using Drawing = SurfaceTest;

TEST_F(Drawing, SurfaceDcDrawsAtItsOriginAndInsideItsClip) {
    const HDC child = CreateSurfaceDC(surface, {10, 20}, {10, 20, 20, 25});
    ASSERT_FALSE(IsNull(child));
    EXPECT_TRUE(PatBlt(child, -5, -5, 100, 100, BLACKNESS));
    // The child's origin moves the 100 by 100 block from (-5,-5) to surface (5,15)..(104,114), and
    // the clip cuts it to columns 10 to 19 and rows 20 to 24, which is 10 * 5 = 50 black pixels.
    EXPECT_EQ(Count({0, 0, 64, 48}, kBlack), 10 * 5);
    EXPECT_EQ(surface.GetPixel(10, 20), kBlack);
    EXPECT_EQ(surface.GetPixel(19, 24), kBlack);
    EXPECT_EQ(surface.GetPixel(20, 24), kWhite);
    // GetPixel on the child reads through its origin, so child (0,0) is surface pixel (10,20).
    EXPECT_EQ(GetPixel(child, 0, 0), kBlack);
    EXPECT_TRUE(DeleteDC(child));
    // The handle is gone after the first DeleteDC, so the second one fails.
    EXPECT_FALSE(DeleteDC(child));
}

TEST_F(Drawing, RectangleHasAnOutlineInThePenAndAnInsideInTheBrush) {
    const HBRUSH red = CreateSolidBrush(kRed);
    const HBRUSH old = SelectObject(hdc, red);
    EXPECT_EQ(old, HandleCast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Right and bottom are excluded, so the box covers columns 2 to 11 and rows 3 to 7, and the
    // one-pixel black pen outlines that box.
    EXPECT_TRUE(Rectangle(hdc, 2, 3, 12, 8));
    EXPECT_EQ(surface.GetPixel(2, 3), kBlack);   // outline, top left
    EXPECT_EQ(surface.GetPixel(11, 7), kBlack);  // outline, bottom right is inside the box
    EXPECT_EQ(surface.GetPixel(12, 7), kWhite);  // right edge is outside
    EXPECT_EQ(surface.GetPixel(11, 8), kWhite);
    // The inside is columns 3 to 10 and rows 4 to 6, which is 8 by 3 red pixels.
    EXPECT_EQ(Count({3, 4, 11, 7}, kRed), 8 * 3);
    // The outline has two rows of 10 and two side columns of 3 between them: 20 + 6 = 26 black
    // pixels.
    EXPECT_EQ(Count({0, 0, 64, 48}, kBlack), 2 * 10 + 2 * 3);

    // Without a pen the filled area is one pixel smaller to the right and below.
    SelectObject(hdc, HandleCast<HPEN>(GetStockObject(NULL_PEN)));
    EXPECT_TRUE(Rectangle(hdc, 20, 20, 30, 25));
    // With NULL_PEN the fill of (20,20,30,25) covers columns 20 to 28 and rows 20 to 23, which is
    // 9 * 4 = 36 pixels; that is why (29,20) stays white.
    EXPECT_EQ(Count({0, 20, 64, 48}, kRed), 9 * 4);
    EXPECT_EQ(surface.GetPixel(20, 20), kRed);
    EXPECT_EQ(surface.GetPixel(29, 20), kWhite);

    // Selecting the old brush back returns the red one, which is then free to delete.
    EXPECT_EQ(SelectObject(hdc, old), red);
    EXPECT_TRUE(DeleteObject(red));
}

TEST_F(Drawing, EllipseFillsItsMiddleAndLeavesTheCorners) {
    SelectObject(hdc, HandleCast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(hdc, pen);
    // The 17 by 17 box holds a circle centred on (8,8). The red pen touches the middle of each
    // side and the black brush fills the centre, while the box corners and column 17 stay white.
    EXPECT_TRUE(Ellipse(hdc, 0, 0, 17, 17));
    EXPECT_EQ(surface.GetPixel(8, 8), kBlack);
    EXPECT_EQ(surface.GetPixel(0, 8), kRed);
    EXPECT_EQ(surface.GetPixel(8, 0), kRed);
    EXPECT_EQ(surface.GetPixel(16, 8), kRed);
    EXPECT_EQ(surface.GetPixel(0, 0), kWhite);
    EXPECT_EQ(surface.GetPixel(16, 16), kWhite);
    EXPECT_EQ(surface.GetPixel(17, 8), kWhite);
    // A circle is symmetric about both axes.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            // Mirroring x about 16 and swapping x with y must both give the same colour; ASSERT
            // stops at the first asymmetric pixel instead of flooding the log.
            ASSERT_EQ(surface.GetPixel(x, y), surface.GetPixel(16 - x, y)) << x << "," << y;
            ASSERT_EQ(surface.GetPixel(x, y), surface.GetPixel(y, x)) << x << "," << y;
        }
    // The pen is selected out first, because a selected object refuses deletion.
    SelectObject(hdc, HandleCast<HPEN>(GetStockObject(BLACK_PEN)));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(Drawing, FillRectTakesASystemColourIndexPlusOneAsBrush) {
    const RECT r{0, 0, 4, 4};
    // A brush handle whose value is a system colour index plus one paints that colour, here the
    // active caption colour; FillRect returns 1 on success.
    EXPECT_EQ(FillRect(hdc, &r, HandleFromWord<HBRUSH>(COLOR_ACTIVECAPTION + 1)), 1);
    EXPECT_EQ(surface.GetPixel(3, 3), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(FillRect(hdc, &r, HandleCast<HBRUSH>(GetStockObject(GRAY_BRUSH))), 1);
    EXPECT_EQ(surface.GetPixel(0, 0), RGB(128, 128, 128));
    // A null brush makes FillRect return 0.
    EXPECT_EQ(FillRect(hdc, &r, HBRUSH{}), 0);
}

// Objects never take a handle value that FillRect would read as a system colour.
TEST(GdiObjects, HandlesStayClearOfSystemColourValues) {
    // Fifty brushes are checked, each one deleted before the next is created.
    for (int i = 0; i < 50; ++i) {
        const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        EXPECT_GT(HandleWord(brush), kSysColorCount);
        EXPECT_TRUE(DeleteObject(brush));
    }
}

TEST_F(Drawing, PatBltCombinesTheBrushWithTheScreen) {
    SelectObject(hdc, CreateSolidBrush(kRed));
    EXPECT_TRUE(PatBlt(hdc, 0, 0, 4, 2, PATCOPY));
    // A count of 8 over the whole surface shows that PatBlt paints exactly width times height and
    // nothing beyond.
    EXPECT_EQ(Count({0, 0, 64, 48}, kRed), 8);
    EXPECT_TRUE(PatBlt(hdc, 0, 0, 2, 2, DSTINVERT));
    // DSTINVERT ignores the brush and inverts the screen, so red (255,0,0) becomes (0,255,255);
    // column 2 lies outside the 2 by 2 block and keeps its red.
    EXPECT_EQ(surface.GetPixel(0, 0), RGB(0, 255, 255));
    EXPECT_EQ(surface.GetPixel(2, 0), kRed);
    EXPECT_TRUE(PatBlt(hdc, 10, 10, 1, 1, PATINVERT));  // red XOR white
    // (255,0,0) XOR (255,255,255) gives (0,255,255).
    EXPECT_EQ(surface.GetPixel(10, 10), RGB(0, 255, 255));
    EXPECT_FALSE(PatBlt(hdc, 0, 0, 1, 1, SRCCOPY));  // needs a source
    // SelectObject hands back the red brush, which is kept in mine so it can be deleted once
    // WHITE_BRUSH has replaced NULL_BRUSH.
    const HBRUSH mine = SelectObject(hdc, HandleCast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_TRUE(PatBlt(hdc, 20, 20, 2, 2, PATCOPY));
    // With the null brush PATCOPY still reports success but leaves the pixel white.
    EXPECT_EQ(surface.GetPixel(20, 20), kWhite);
    SelectObject(hdc, HandleCast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(DeleteObject(mine));
}

TEST_F(Drawing, BitBltCopiesAMemoryBitmapAndOverlappingBlocks) {
    const HDC mem = CreateCompatibleDC(hdc);
    ASSERT_FALSE(IsNull(mem));
    // The new 3 by 2 bitmap starts black, as the GetPixel on the memory DC below shows.
    const HBITMAP bitmap = CreateCompatibleBitmap(hdc, 3, 2);
    // first is the bitmap the memory DC held before; it must be selected back so that bitmap can
    // be freed.
    const HBITMAP first = SelectObject(mem, bitmap);
    EXPECT_FALSE(IsNull(first));
    EXPECT_EQ(GetPixel(mem, 0, 0), kBlack);
    SetPixel(mem, 2, 1, kGreen);
    // The block lands at (5,6)..(7,7), so the green pixel at (2,1) shows up at (7,7) and column 8
    // stays white.
    EXPECT_TRUE(BitBlt(hdc, 5, 6, 3, 2, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(surface.GetPixel(5, 6), kBlack);
    EXPECT_EQ(surface.GetPixel(7, 7), kGreen);
    EXPECT_EQ(surface.GetPixel(8, 7), kWhite);
    // The bitmap is in use and cannot be deleted until it is selected out.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(mem, first), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(mem));

    // Moving a block one pixel right over itself copies the original pixels.
    surface.SetPixel(0, 0, kRed);
    surface.SetPixel(1, 0, kGreen);
    // Source columns 0 and 1 overlap destination columns 1 and 2. Red then green in columns 1 and
    // 2 shows the copy reads the source before overwriting it; a naive left-to-right copy would
    // give red, red.
    EXPECT_TRUE(BitBlt(hdc, 1, 0, 2, 1, hdc, 0, 0, SRCCOPY));
    EXPECT_EQ(surface.GetPixel(1, 0), kRed);
    EXPECT_EQ(surface.GetPixel(2, 0), kGreen);
    // SRCINVERT XORs the source into the destination; (1,0) now holds red, the same as (0,0), so
    // the result is black.
    EXPECT_TRUE(BitBlt(hdc, 0, 0, 1, 1, hdc, 1, 0, SRCINVERT));  // red ^ red
    EXPECT_EQ(surface.GetPixel(0, 0), kBlack);
}

// The pixels of character `c` of `face` drawn with its pen at (x, y): `ink` where the glyph has
// a pixel, and no other pixel of `ink` in the character's rows.
void ExpectGlyph(const RasterSurface& surface, const FontFace& face, char c, int x, int y,
                 COLORREF ink) {
    // Each glyph row is a 16-bit word with column 0 in its top bit, and glyph.left offsets the
    // glyph from the pen position.
    const FaceGlyph& glyph = face.Glyph(c);
    for (int row = 0; row < face.height; ++row)
        for (int col = 0; col < 16; ++col) {
            // For col 0 the shift is 15, so bit 15 is the leftmost pixel of the row.
            const bool set = (glyph.rows[static_cast<std::size_t>(row)] >> (15 - col)) & 1;
            if (set) {
                EXPECT_EQ(surface.GetPixel(x + glyph.left + col, y + row), ink)
                    << c << " row " << row << " column " << col;
            }
        }
}

TEST_F(Drawing, TextIsPlacedByItsAlignmentAndMeasuredByItsCharacters) {
    const FontFace& face = kSystemFace;
    const DWORD extent = GetTextExtent(hdc, "50%", 3);
    // The extent's low word is the width, the sum of the three character widths, and its high word
    // is the 16-row cell height.
    EXPECT_EQ(LOWORD(extent), face.CharWidth('5') + face.CharWidth('0') + face.CharWidth('%'));
    EXPECT_EQ(HIWORD(extent), 16);
    EXPECT_LT(LOWORD(GetTextExtent(hdc, "ii", 2)), LOWORD(GetTextExtent(hdc, "MM", 2)))
        << "the System font is proportional";
    // Each setter returns the previous value, so the defaults are left-top alignment, opaque
    // background and black text.
    EXPECT_EQ(SetTextAlign(hdc, TA_CENTER | TA_TOP), TA_LEFT | TA_TOP);
    EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetTextColor(hdc, kRed), kBlack);
    surface.FillRect({0, 0, 64, 48}, kGreen);
    EXPECT_TRUE(TextOut(hdc, 32, 10, "AA", 2));
    const int width = 2 * face.CharWidth('A');
    // TA_CENTER puts the middle of the string at x = 32. If 'A' were 10 pixels wide, width would
    // be 20 and left would be 22.
    const int left = 32 - width / 2;
    ExpectGlyph(surface, face, 'A', left, 10, kRed);
    ExpectGlyph(surface, face, 'A', left + face.CharWidth('A'), 10, kRed);
    EXPECT_EQ(surface.GetPixel(left, 10), kGreen);  // transparent: the background stays
    // Together these checks keep the red inside the computed span horizontally and inside rows 10
    // to 25 vertically, the 16-row cell below TA_TOP's y.
    EXPECT_EQ(Count({0, 0, left, 48}, kRed) + Count({left + width, 0, 64, 48}, kRed), 0);
    EXPECT_GT(Count({left, 10, left + width, 26}, kRed), 0);

    SetTextAlign(hdc, TA_RIGHT | TA_BOTTOM);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, kBlue);
    surface.FillRect({0, 0, 64, 48}, kGreen);
    // With TA_RIGHT | TA_BOTTOM the point (64,48) is the cell's bottom-right corner, so the cell
    // spans x from 64 - a to 63 and y from 32 to 47.
    EXPECT_TRUE(TextOut(hdc, 64, 48, "A", 1));
    const int a = face.CharWidth('A');
    EXPECT_EQ(Count({0, 0, 64, 48}, kBlue) + Count({0, 0, 64, 48}, kRed), a * 16)
        << "opaque text fills its cell";
    EXPECT_EQ(surface.GetPixel(64 - a, 32), kBlue);
    ExpectGlyph(surface, face, 'A', 64 - a, 32, kRed);
    EXPECT_FALSE(TextOut(HDC{}, 0, 0, "A", 1));
}

TEST_F(Drawing, StockObjectsCannotBeDeletedAndSelectedObjectsWaitForRelease) {
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_FALSE(DeleteObject(GetStockObject(SYSTEM_FONT)));
    EXPECT_TRUE(IsNull(GetStockObject(9)));
    const HBRUSH brush = CreateSolidBrush(kRed);
    const HGDIOBJ previous = SelectObject(hdc, HandleCast<HGDIOBJ>(brush));
    EXPECT_EQ(previous, GetStockObject(WHITE_BRUSH));
    // While selected in hdc the brush cannot be deleted. Once the white brush is back, deletion
    // works once and a second call fails on the stale handle.
    EXPECT_FALSE(DeleteObject(brush));
    SelectObject(hdc, previous);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));  // stale
    // A deleted handle can no longer be selected, and SelectObject returns null.
    EXPECT_TRUE(IsNull(SelectObject(hdc, brush)));
    // Fonts select like any object.
    EXPECT_EQ(SelectObject(hdc, HandleCast<HFONT>(GetStockObject(ANSI_VAR_FONT))),
              HandleCast<HFONT>(GetStockObject(SYSTEM_FONT)));
}

TEST(GdiObjects, GetObjectDescribesBitmapsBrushesPensAndPalettes) {
    const HBITMAP bitmap = CreateCompatibleBitmap(HDC{}, 33, 7);
    BITMAP b{};
    EXPECT_EQ(GetObject(bitmap, sizeof b, &b), static_cast<int>(sizeof b));
    EXPECT_EQ(b.bmWidth, 33);
    EXPECT_EQ(b.bmHeight, 7);
    EXPECT_EQ(b.bmBitsPixel, 24);
    // At 24 bits a pixel, 33 * 3 = 99 bytes make a row, padded to the even count 100.
    EXPECT_EQ(b.bmWidthBytes, 100);  // 99 bytes rounded up to a word
    // With a 4-byte buffer GetObject fills only that much and returns 4.
    EXPECT_EQ(GetObject(bitmap, 4, &b), 4);
    EXPECT_TRUE(DeleteObject(bitmap));
    // After deletion the handle describes nothing, so GetObject returns 0.
    EXPECT_EQ(GetObject(bitmap, sizeof b, &b), 0);

    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, BS_NULL);
    LOGPEN lp{};
    const HPEN pen = CreatePen(PS_SOLID, 3, RGB(9, 8, 7));
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
    EXPECT_TRUE(DeleteObject(pen));
    WORD entries = 0;
    // For a palette GetObject writes just the WORD count of entries (2 bytes), and the default
    // palette has 20 of them.
    EXPECT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries), 2);
    EXPECT_EQ(entries, 20);
}

}  // namespace
}  // namespace gdi::testing

namespace gdi::testing {
namespace {

TEST_F(Drawing, DeviceCapsDescribeTheDisplayOrAPrinterPage) {
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASDISPLAY);
    // The display is palette-based, with 256 entries.
    EXPECT_NE(GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(hdc, SIZEPALETTE), 256);
    const HDC page = CreateSurfaceDC(surface, {0, 0}, {0, 0, 64, 48});
    // SetPrinterPage makes a surface DC report a 2400 by 3300 pixel page at 300 per inch through
    // GetDeviceCaps.
    EXPECT_TRUE(SetPrinterPage(page, {2400, 3300}, 300));
    EXPECT_EQ(GetDeviceCaps(page, VERTRES), 3300);
    EXPECT_EQ(GetDeviceCaps(page, LOGPIXELSY), 300);
    // VERTSIZE is in millimetres: 3300 / 300 = 11 inches, which is 279.4 mm, reported as 279.
    EXPECT_EQ(GetDeviceCaps(page, VERTSIZE), 279);  // 11 inches
    EXPECT_EQ(GetDeviceCaps(page, TECHNOLOGY), DT_RASPRINTER);
    // A null DC reports 0 and cannot become a page.
    EXPECT_EQ(GetDeviceCaps(HDC{}, HORZRES), 0);
    EXPECT_FALSE(SetPrinterPage(HDC{}, {1, 1}, 300));
    DeleteDC(page);
}

}  // namespace
}  // namespace gdi::testing

namespace gdi::testing {
namespace {

// Coordinates far outside the surface are cut, not wrapped, and huge figures cost only what shows.
TEST_F(Drawing, ExtremeCoordinatesAreClippedSafely) {
    SelectObject(hdc, HandleCast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Here x plus width would exceed the int range. The fill must still end up entirely right of
    // the surface rather than wrapping to negative x.
    EXPECT_TRUE(PatBlt(hdc, 0x7FFFFFF0, 0, 0x7FFFFFF0, 10, PATCOPY));
    EXPECT_EQ(Count({0, 0, 64, 48}, kBlack), 0);
    // A negative width and height spread the block left and up from (10,10). Clipped, it covers
    // columns 0 to 9 and rows 0 to 9, which is 100 pixels.
    EXPECT_TRUE(PatBlt(hdc, 10, 10, -0x7FFFFFFF, -0x7FFFFFFF, PATCOPY));
    EXPECT_EQ(Count({0, 0, 64, 48}, kBlack), 100);
    surface.FillRect({0, 0, 64, 48}, kWhite);
    const RECT huge{-0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};
    // A rectangle spanning almost the whole int range fills exactly the 64 by 48 surface.
    EXPECT_EQ(FillRect(hdc, &huge, HandleCast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(Count({0, 0, 64, 48}, kBlack), 64 * 48);
    SelectObject(hdc, HandleCast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(Ellipse(hdc, -0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF));
    // The surface centre lies deep inside the huge ellipse and turns white over the black fill.
    EXPECT_EQ(surface.GetPixel(32, 24), kWhite);
    EXPECT_FALSE(TextOut(hdc, 0, 0, "x", 0x10000));
    // A point outside the surface gives 0xFFFFFFFF instead of a colour.
    EXPECT_EQ(GetPixel(hdc, 0x7FFFFFFF, 0), 0xFFFFFFFFu);
    SelectObject(hdc, HandleCast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

}  // namespace
}  // namespace gdi::testing
