// Writes pictures of a small dialog with two bars, made from a template that names the class as
// the installer's main dialog does, into the build folder's snapshots/ folder for a person to look
// at: percentbar_sample.png (bars at 0 and 73) and percentbar_sample_49_50.png (the two text
// colours).
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "percentbar/tests/bar_window.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_template.h"

namespace tambril::testing {
namespace {

struct Snapshot {
    const char* file;
    WORD current;
    WORD total;
    friend std::ostream& operator<<(std::ostream& out, const Snapshot& s) { return out << s.file; }
};

BOOL SampleDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

DialogTemplate SampleDialog() {
    DialogTemplate t;
    t.name = "PERCENTBAR_SAMPLE";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
    t.x = 10;
    t.y = 10;
    t.cx = 160;
    t.cy = 76;
    t.caption = "Installation";
    t.items = {
        {0, "STATIC", "current file:", 8, 4, 140, 8, SS_LEFT},
        // Text in the template is never shown: the bar shows its value.
        {106, "SH_PERCENTBAR", "ignored", 8, 14, 144, 10, 0},
        {0, "STATIC", "total:", 8, 28, 140, 8, SS_LEFT},
        {103, "SH_PERCENTBAR", "", 8, 38, 144, 10, 0},
        {IDCANCEL, "BUTTON", "Cancel", 56, 56, 48, 14, BS_PUSHBUTTON},
    };
    return t;
}

class PercentBarSnapshot : public ::testing::TestWithParam<Snapshot> {};

TEST_P(PercentBarSnapshot, ShowsADialogWithTwoBars) {
    const HWND dialog =
        CreateDialogIndirectParam(HINSTANCE{}, SampleDialog(), HWND{}, SampleDialogProc, 0);
    ASSERT_TRUE(IsWindow(dialog));
    SendDlgItemMessage(dialog, 106, WM_USER, GetParam().current, 0);
    SendDlgItemMessage(dialog, 103, WM_USER, GetParam().total, 0);
    UpdateWindow(dialog);

    const auto folder = std::filesystem::path(KIT_BINARY_DIR) / "snapshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / GetParam().file;
    std::filesystem::remove(path);
    const auto* raster =
        dynamic_cast<const gdi::RasterSurface*>(platform::WindowDrawTarget(dialog).surface);
    ASSERT_NE(raster, nullptr);
    ASSERT_TRUE(raster->SavePng(path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(static_cast<int>(image.width), raster->Width());
    EXPECT_EQ(static_cast<int>(image.height), raster->Height());
    png_image_free(&image);

    // The bars of the template show their values, not the template's text.
    char text[16] = {};
    GetDlgItemText(dialog, 106, text, sizeof text);
    EXPECT_EQ(std::string(text), std::to_string(GetParam().current) + "%");
    const HWND total = GetDlgItem(dialog, 103);
    RECT client;
    GetClientRect(total, &client);
    const int filled = GetParam().total * client.right / 100;
    EXPECT_EQ(BarWindow::Pixel(total, filled - 1, 0), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(BarWindow::Pixel(total, filled, 0), GetSysColor(COLOR_WINDOW));
    DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Tambril, PercentBarSnapshot,
                         ::testing::Values(Snapshot{"percentbar_sample.png", 0, 73},
                                           Snapshot{"percentbar_sample_49_50.png", 49, 50}),
                         [](const auto& test) {
                             return "At" + std::to_string(test.param.current) + "And" +
                                    std::to_string(test.param.total);
                         });

}  // namespace
}  // namespace tambril::testing
