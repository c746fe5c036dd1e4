// The bar as the installer uses it: linked to the library, which registered the class on load.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "percentbar/percentbar.h"
#include "percentbar/tests/bar_window.h"
#include "platform/gdi/font/font_face.h"

namespace tambril::testing {
namespace {

// With width 200, each percent fills two columns.
constexpr int kWidth = 200;
constexpr int kHeight = 20;
// Colours the class background and the window procedure draw with, read once for comparison.
const COLORREF kFill = GetSysColor(COLOR_ACTIVECAPTION);
const COLORREF kWindow = GetSysColor(COLOR_WINDOW);
const COLORREF kLowText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
const COLORREF kHighText = GetSysColor(COLOR_CAPTIONTEXT);

// Each test gets a 300x120 parent holding one bar with id 103 at (10, 10), shown and painted
// before the test body runs.
class PercentBar : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(IsWindow(window.Parent()));
        bar = window.AddBar(10, 10, kWidth, kHeight, 103);
        ASSERT_TRUE(IsWindow(bar));
        window.Show();
    }

    void Set(WORD value) {
        // WM_USER is PBM_SETPERCENT. Updating the parent lets the invalidated bar repaint before
        // pixels are read.
        SendMessage(bar, WM_USER, value, 0);
        UpdateWindow(window.Parent());
    }

    COLORREF At(int x, int y) const { return BarWindow::Pixel(bar, x, y); }

    // Pixels of `color` in columns [left, right) of the bar.
    int Count(COLORREF color, int left = 0, int right = kWidth) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = left; x < right; ++x) n += At(x, y) == color;
        return n;
    }

    // The box around every pixel of `color`.
    RECT Bounds(COLORREF color) const {
        // Starts inverted, so no match leaves left > right. Each match widens the box, with right
        // and bottom one past the last pixel.
        RECT r{kWidth, kHeight, -1, -1};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y) == color) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }

    // Goes through the bar's WM_GETTEXT. 16 bytes hold "100%" with room to spare.
    std::string Text() const {
        char buffer[16] = {};
        GetWindowText(bar, buffer, sizeof buffer);
        return buffer;
    }

    BarWindow window{"Bars", 300, 120};
    HWND bar{};
};

TEST_F(PercentBar, ANewBarShowsZeroCentredOnTheWindowColourWithoutFill) {
    // WM_USER + 1 is PBM_GETPERCENT.
    EXPECT_EQ(SendMessage(bar, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(Count(kFill), 0);
    EXPECT_EQ(At(0, 0), kWindow);
    EXPECT_EQ(At(kWidth - 1, kHeight - 1), kWindow);
    // "0%" in the System font centred on x = 100, 16 rows from y = 2.
    const int width = gdi::kSystemFace.TextWidth("0%");
    // Value 0 is below 50, so the text uses the low colour. The inequalities allow glyphs narrower
    // than their cell.
    const RECT text = Bounds(kLowText);
    EXPECT_GE(text.left, kWidth / 2 - width / 2);
    EXPECT_LE(text.right, kWidth / 2 - width / 2 + width);
    EXPECT_GE(text.top, (kHeight - 16) / 2);
    EXPECT_LE(text.bottom, (kHeight - 16) / 2 + 16);
    // Bounds with no match is {200, 20, -1, -1}, which would pass the checks above, so text pixels
    // are also counted.
    EXPECT_GT(Count(kLowText), 10);
    EXPECT_EQ(Text(), "0%");
}

// set is sent to the bar. value is what PBM_GETPERCENT returns after capping. filled is value *
// 200 / 100 columns.
struct FillCase {
    WORD set;
    WORD value;  // as the bar reports it
    int filled;  // columns filled
    COLORREF (*textColor)();
    friend std::ostream& operator<<(std::ostream& out, const FillCase& c) {
        return out << "set " << c.set;
    }
};

// The two text colours Paint chooses between, by value.
COLORREF LowText() {
    return GetSysColor(COLOR_INACTIVECAPTIONTEXT);
}
COLORREF HighText() {
    return GetSysColor(COLOR_CAPTIONTEXT);
}

class PercentBarValues : public PercentBar, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PercentBarValues, FillTheirShareOfTheWidthAndWriteTheTextInOneColour) {
    const FillCase& c = GetParam();
    Set(c.set);
    EXPECT_EQ(SendMessage(bar, WM_USER + 1, 0, 0), c.value);
    // Row 0 holds no text: filled columns, then the window colour.
    for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(At(x, 0), x < c.filled ? kFill : kWindow) << "column " << x;
    const COLORREF text = c.textColor();
    // other is the colour Paint did not pick for this value.
    const COLORREF other = text == kLowText ? kHighText : kLowText;
    // The text shows where it lies on a colour other than its own; the other text colour shows
    // nowhere except as the window background.
    const int visible = text == kWindow ? Count(text, 0, c.filled) : Count(text);
    EXPECT_GT(visible, 10);
    // An other colour equal to the window colour makes up the background, so its absence cannot be
    // checked.
    if (other != kWindow) {
        EXPECT_EQ(Count(other), 0);
    }
    EXPECT_EQ(Text(), std::to_string(c.value) + "%");
}

// Cases cover both sides of the 50 threshold (49, 50), the two-columns-per-percent scaling (1 to
// 2, 73 to 146), and capping (150 and 0xFFFF to 100).
INSTANTIATE_TEST_SUITE_P(
    Tambril, PercentBarValues,
    ::testing::Values(FillCase{49, 49, 98, LowText}, FillCase{50, 50, 100, HighText},
                      FillCase{73, 73, 146, HighText}, FillCase{100, 100, kWidth, HighText},
                      FillCase{150, 100, kWidth, HighText}, FillCase{0xFFFF, 100, kWidth, HighText},
                      FillCase{1, 1, 2, LowText}),
    [](const auto& test) { return "Set" + std::to_string(test.param.set); });

TEST_F(PercentBar, TextSitsInTheMiddleOverFillAndBackgroundAlike) {
    // 49 fills 98 columns while the text is centred at 100, so text pixels must appear on both
    // sides of column 98.
    Set(49);
    // "49%" centred on x = 100: part over the fill (x < 98), part over the window colour.
    const int width = gdi::kSystemFace.TextWidth("49%");
    const RECT text = Bounds(kLowText);
    EXPECT_GE(text.left, kWidth / 2 - width / 2);
    EXPECT_LE(text.right, kWidth / 2 - width / 2 + width);
    EXPECT_GT(Count(kLowText, 0, 98), 0);
    EXPECT_GT(Count(kLowText, 98, kWidth), 0);
}

TEST_F(PercentBar, GetTextStopsAtTheBufferSize) {
    Set(100);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Size 3 leaves room for two characters: "10" and the zero, while the fourth byte keeps its
    // 'x'.
    EXPECT_EQ(SendMessage(bar, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_EQ(std::string(buffer, 4), std::string("10\0x", 4));
    // Size 1 has room only for the zero. Size 0 below writes nothing.
    EXPECT_EQ(SendMessage(bar, WM_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(SendMessage(bar, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    // "100%" has length 4, and after Set(7), "7%" has length 2.
    EXPECT_EQ(SendMessage(bar, WM_GETTEXTLENGTH, 0, 0), 4);
    Set(7);
    EXPECT_EQ(SendMessage(bar, WM_GETTEXTLENGTH, 0, 0), 2);
    EXPECT_EQ(GetWindowTextLength(bar), 2);
}

TEST_F(PercentBar, SetTextChangesNothingShownOrReadBack) {
    // Every pixel is compared before and after SetWindowText plus a forced repaint.
    Set(73);
    std::vector<COLORREF> before;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) before.push_back(At(x, y));
    SetWindowText(bar, "Hello");
    InvalidateRect(bar, nullptr, TRUE);
    UpdateWindow(window.Parent());
    std::vector<COLORREF> after;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) after.push_back(At(x, y));
    EXPECT_EQ(before, after);
    EXPECT_EQ(Text(), "73%");
    EXPECT_EQ(SendMessage(bar, WM_USER + 1, 0, 0), 73);
}

TEST(PercentBarClass, TextGivenAtCreationIsNeverShown) {
    BarWindow window("Bars", 300, 120);
    const HWND bar = window.AddBar(0, 0, 100, 20, 106, "Label");
    window.Show();
    char buffer[16] = {};
    // The creation text "Label" never reaches GetWindowText, which reports the value text "0%",
    // two characters.
    EXPECT_EQ(GetWindowText(bar, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "0%");
}

// Checks what Initialize registered: the style, two extra bytes for the value, the COLOR_WINDOW +
// 1 background and the TAMBRIL module.
TEST(PercentBarClass, IsRegisteredGloballyWhenTheLibraryLoads) {
    EXPECT_EQ(KitLibraryInitialized(), 1);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(HINSTANCE{}, "SH_PERCENTBAR", &wc));
    EXPECT_EQ(wc.style, CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS);
    EXPECT_EQ(wc.cbWndExtra, 2);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.lpfnWndProc, &PERCENTBARPROC);
    EXPECT_EQ(HandleWord(wc.hbrBackground), COLOR_WINDOW + 1);
    EXPECT_EQ(wc.hInstance, GetModuleHandle("TAMBRIL"));
    char name[81] = {};
    EXPECT_EQ(PERCENTBARGETCLASSNAME(name, sizeof name), 13);
    EXPECT_STREQ(name, "SH_PERCENTBAR");
    // Size 6 truncates to five characters plus the zero.
    EXPECT_EQ(PERCENTBARGETCLASSNAME(name, 6), 5);
    EXPECT_STREQ(name, "SH_PE");
    EXPECT_EQ(PERCENTBARGETVERSION(), 0x0100);
    EXPECT_EQ(WEP(0), 1);
}

}  // namespace
}  // namespace tambril::testing
