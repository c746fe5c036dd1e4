// Writes pictures of a small dialog with two bars into the build folder's snapshots/ folder, for
// a person to look at: percentbar_sample.png (bars at 0 and 73) and percentbar_sample_49_50.png
// (the two text colours).
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "percentbar/tests/bar_window.h"

namespace tambril::testing {
namespace {

struct Snapshot {
    const char* file;
    WORD first;
    WORD second;
};

class PercentBarSnapshot : public ::testing::TestWithParam<Snapshot> {};

TEST_P(PercentBarSnapshot, ShowsADialogWithTwoBars) {
    BarWindow window("Installation", 320, 130);
    const HWND current = window.AddBar(16, 16, 280, 20, 106);
    const HWND total = window.AddBar(16, 56, 280, 20, 103);
    SendMessage(current, WM_USER, GetParam().first, 0);
    SendMessage(total, WM_USER, GetParam().second, 0);
    window.Show();

    const auto folder = std::filesystem::path(KIT_BINARY_DIR) / "snapshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / GetParam().file;
    std::filesystem::remove(path);
    ASSERT_TRUE(window.SavePng(path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 130u);
    png_image_free(&image);
    // The snapshot is what the bars show: the second bar filled to its share.
    const int filled = GetParam().second * 280 / 100;
    if (filled > 0) {
        EXPECT_EQ(BarWindow::Pixel(total, filled - 1, 0), GetSysColor(COLOR_ACTIVECAPTION));
    }
    EXPECT_EQ(BarWindow::Pixel(total, filled, 0), GetSysColor(COLOR_WINDOW));
}

INSTANTIATE_TEST_SUITE_P(Tambril, PercentBarSnapshot,
                         ::testing::Values(Snapshot{"percentbar_sample.png", 0, 73},
                                           Snapshot{"percentbar_sample_49_50.png", 49, 50}),
                         [](const auto& test) {
                             return "At" + std::to_string(test.param.first) + "And" +
                                    std::to_string(test.param.second);
                         });

}  // namespace
}  // namespace tambril::testing
