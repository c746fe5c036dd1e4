/*
 * Tests RasterSurface on its own, with no device context. The surface starts white and clips fills
 * and single pixels to its size, and it keeps the overlapping pixels when resized. It draws a
 * face's glyphs inside a clip rectangle, with or without a background colour, and writes PNG files
 * that libpng reads back pixel for pixel, failing where nothing can be written.
 */
#include "platform/gdi/raster_surface.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

#include "platform/gdi/font/font_face.h"
#include "platform/gdi/tests/surface_fixture.h"

namespace gdi::testing {
namespace {

TEST(RasterSurface, StartsWhiteAndClipsFills) {
    RasterSurface s(10, 5);
    EXPECT_EQ(s.GetPixel(9, 4), kWhite);
    // The fill from (-5,-5) to (3,2) is cut to columns 0 to 2 and rows 0 to 1.
    s.FillRect({-5, -5, 3, 2}, kRed);
    EXPECT_EQ(s.GetPixel(0, 0), kRed);
    EXPECT_EQ(s.GetPixel(2, 1), kRed);
    EXPECT_EQ(s.GetPixel(3, 1), kWhite);
    EXPECT_EQ(s.GetPixel(2, 2), kWhite);
    // Reading outside the surface gives white.
    EXPECT_EQ(s.GetPixel(-1, 0), kWhite);
    s.SetPixel(100, 100, kRed);  // outside: ignored
}

TEST(RasterSurface, ResizeKeepsWhatFits) {
    RasterSurface s(4, 4);
    s.FillRect({0, 0, 4, 4}, kBlue);
    // Widening to 6 columns adds white ones, and shrinking to 2 rows drops rows 2 and 3; pixel
    // (3,1) lies in both sizes and keeps its blue.
    s.Resize(6, 2);
    EXPECT_EQ(s.Width(), 6);
    EXPECT_EQ(s.GetPixel(3, 1), kBlue);
    EXPECT_EQ(s.GetPixel(4, 1), kWhite);
}

// Whether the glyph of `c` has a pixel at column x, row y of its cell (x from the pen position).
bool Ink(const FontFace& face, char c, int x, int y) {
    const FaceGlyph& glyph = face.Glyph(c);
    const int col = x - glyph.left;
    // col indexes the 16-bit row from its top bit; pixels left of glyph.left, or 16 or more
    // columns past it, carry no ink.
    return col >= 0 && col < 16 && (glyph.rows[static_cast<std::size_t>(y)] >> (15 - col)) & 1;
}

TEST(RasterSurface, DrawsGlyphsOfTheFaceInsideTheClip) {
    RasterSurface s(32, 16);
    const COLORREF bk = kGreen;
    const FontFace& face = kSystemFace;
    const int a = face.CharWidth('A');
    // The clip ends at x = a + 2, so only columns 0 and 1 of the second 'A' (which starts at x =
    // a) may be drawn. The bk pointer makes the green background opaque over the cells inside the
    // clip.
    s.DrawText(0, 0, "AA", face, kBlack, &bk, {0, 0, a + 2, 16});
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < a; ++x) {
            EXPECT_EQ(s.GetPixel(x, y), Ink(face, 'A', x, y) ? kBlack : bk) << x << "," << y;
            inked += Ink(face, 'A', x, y);
        }
    EXPECT_GT(inked, 10);
    for (int y = 0; y < 16; ++y) {
        // The second glyph inside the clip, nothing beyond it.
        EXPECT_EQ(s.GetPixel(a + 1, y), Ink(face, 'A', 1, y) ? kBlack : bk);
        // Beyond the clip the surface keeps its starting white.
        for (int x = a + 2; x < 32; ++x) EXPECT_EQ(s.GetPixel(x, y), kWhite);
    }
}

TEST(RasterSurface, TransparentTextLeavesTheBackground) {
    RasterSurface s(16, 16);
    s.FillRect({0, 0, 16, 16}, kRed);
    // A null background pointer draws the ink alone.
    s.DrawText(0, 0, "A", kCourierFace, kBlack, nullptr, {0, 0, 16, 16});
    for (int y = 0; y < kCourierFace.height; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(s.GetPixel(x, y), Ink(kCourierFace, 'A', x, y) ? kBlack : kRed);
}

TEST(RasterSurface, SavesAPngThatReadsBackAsTheSamePixels) {
    RasterSurface s(7, 3);
    s.SetPixel(0, 0, kRed);
    s.SetPixel(6, 2, RGB(1, 2, 3));
    const auto path = std::filesystem::path(KIT_BINARY_DIR) / "gdi_raster_surface_test.png";
    ASSERT_TRUE(s.SavePng(path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE gives 7 * 3 pixels times 3 bytes for the RGB format set above.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 7u);
    EXPECT_EQ(image.height, 3u);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    // Pixel (6,2) starts at byte (row 2 * width 7 + column 6) * 3 = 60.
    const std::size_t last = (2 * 7 + 6) * 3;
    EXPECT_EQ(rgb[last], 1);
    EXPECT_EQ(rgb[last + 1], 2);
    EXPECT_EQ(rgb[last + 2], 3);
    // Byte 3 is the red channel of pixel (1,0), which was never set and so is white.
    EXPECT_EQ(rgb[3], 255);  // white
    std::filesystem::remove(path);
}

TEST(RasterSurface, SavePngFailsCleanlyWhereNoFileCanBeWritten) {
    RasterSurface s(2, 2);
    EXPECT_FALSE(s.SavePng("/nonexistent-folder/x.png"));
    // A 0 by 0 surface cannot be saved either.
    EXPECT_FALSE(RasterSurface(0, 0).SavePng(std::filesystem::path(KIT_BINARY_DIR) / "e.png"));
}

}  // namespace
}  // namespace gdi::testing
