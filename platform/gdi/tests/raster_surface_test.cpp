#include "platform/gdi/raster_surface.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

#include "platform/gdi/tests/surface_fixture.h"

namespace gdi::testing {
namespace {

TEST(RasterSurface, StartsWhiteAndClipsFills) {
    RasterSurface s(10, 5);
    EXPECT_EQ(s.GetPixel(9, 4), kWhite);
    s.FillRect({-5, -5, 3, 2}, kRed);
    EXPECT_EQ(s.GetPixel(0, 0), kRed);
    EXPECT_EQ(s.GetPixel(2, 1), kRed);
    EXPECT_EQ(s.GetPixel(3, 1), kWhite);
    EXPECT_EQ(s.GetPixel(2, 2), kWhite);
    EXPECT_EQ(s.GetPixel(-1, 0), kWhite);
    s.SetPixel(100, 100, kRed);  // outside: ignored
}

TEST(RasterSurface, ResizeKeepsWhatFits) {
    RasterSurface s(4, 4);
    s.FillRect({0, 0, 4, 4}, kBlue);
    s.Resize(6, 2);
    EXPECT_EQ(s.Width(), 6);
    EXPECT_EQ(s.GetPixel(3, 1), kBlue);
    EXPECT_EQ(s.GetPixel(4, 1), kWhite);
}

TEST(RasterSurface, DrawsGlyphsOfTheSystemFontInsideTheClip) {
    RasterSurface s(32, 16);
    const COLORREF bk = kGreen;
    s.DrawText(0, 0, "AA", kBlack, &bk, {0, 0, 12, 16});
    // The crossbar of 'A' in the Terminus face is row 7, six pixels wide from column 1.
    EXPECT_EQ(s.GetPixel(1, 7), kBlack);
    EXPECT_EQ(s.GetPixel(6, 7), kBlack);
    EXPECT_EQ(s.GetPixel(0, 7), bk);
    EXPECT_EQ(s.GetPixel(0, 0), bk);
    EXPECT_EQ(s.GetPixel(9, 7), kBlack);   // second glyph, inside the clip
    EXPECT_EQ(s.GetPixel(13, 7), kWhite);  // second glyph, clipped away
    EXPECT_EQ(s.GetPixel(12, 0), kWhite);
}

TEST(RasterSurface, TransparentTextLeavesTheBackground) {
    RasterSurface s(8, 16);
    s.FillRect({0, 0, 8, 16}, kRed);
    s.DrawText(0, 0, "A", kBlack, nullptr, {0, 0, 8, 16});
    EXPECT_EQ(s.GetPixel(0, 0), kRed);
    EXPECT_EQ(s.GetPixel(1, 7), kBlack);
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
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 7u);
    EXPECT_EQ(image.height, 3u);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    const std::size_t last = (2 * 7 + 6) * 3;
    EXPECT_EQ(rgb[last], 1);
    EXPECT_EQ(rgb[last + 1], 2);
    EXPECT_EQ(rgb[last + 2], 3);
    EXPECT_EQ(rgb[3], 255);  // white
    std::filesystem::remove(path);
}

TEST(RasterSurface, SavePngFailsCleanlyWhereNoFileCanBeWritten) {
    RasterSurface s(2, 2);
    EXPECT_FALSE(s.SavePng("/nonexistent-folder/x.png"));
    EXPECT_FALSE(RasterSurface(0, 0).SavePng(std::filesystem::path(KIT_BINARY_DIR) / "e.png"));
}

}  // namespace
}  // namespace gdi::testing
