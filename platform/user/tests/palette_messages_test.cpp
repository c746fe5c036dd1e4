/*
 * Checks the palette messages of the window layer: WM_QUERYNEWPALETTE when a window is activated,
 * and WM_PALETTECHANGED to the top-level windows when realising a palette changes the system
 * palette. ListeningProc records every palette message, with its window and wParam, in g_heard.
 * SetUp creates two captioned popups side by side. HeardOf picks out the entries of one message in
 * the order they were heard, and the tests clear g_heard before each step they measure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/paint.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

// One recorded palette message. wParam holds the window named by WM_PALETTECHANGED.
struct Heard {
    HWND window;
    UINT message;
    WPARAM wParam;
};

std::vector<Heard> g_heard;

LRESULT ListeningProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYNEWPALETTE || message == WM_PALETTECHANGED)
        g_heard.push_back({hwnd, message, wParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A logical palette of `count` grey entries, new each time.
HPALETTE GreyPalette(int count, BYTE base) {
    // The entries run from base upward, one grey each. GreyPalette(4, 10) gives greys 10 to 13,
    // and a sum past 255 wraps in the BYTE.
    std::vector<unsigned char> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
    auto* lp = reinterpret_cast<LOGPALETTE*>(memory.data());
    // 0x300 is the LOGPALETTE version value.
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<std::uint16_t>(count);
    for (int i = 0; i < count; ++i) {
        const BYTE v = static_cast<BYTE>(base + i);
        lp->palPalEntry[i] = PALETTEENTRY{v, v, v, 0};
    }
    return CreatePalette(lp);
}

class PaletteMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::ResetTask();
        g_heard.clear();
        const HINSTANCE m = AddModule("PALTEST", "C:\\PAL.EXE", {});
        WNDCLASS wc{};
        wc.lpfnWndProc = ListeningProc;
        wc.hInstance = m;
        wc.lpszClassName = "PAL_LISTEN";
        RegisterClass(&wc);
        first_ = CreateWindow("PAL_LISTEN", "A", WS_POPUP | WS_CAPTION, 0, 0, 100, 80, HWND{},
                              HMENU{}, m, nullptr);
        second_ = CreateWindow("PAL_LISTEN", "B", WS_POPUP | WS_CAPTION, 120, 0, 100, 80, HWND{},
                               HMENU{}, m, nullptr);
    }
    void TearDown() override { platform::ResetTask(); }

    std::vector<Heard> HeardOf(UINT message) const {
        std::vector<Heard> result;
        for (const Heard& h : g_heard)
            if (h.message == message) result.push_back(h);
        return result;
    }

    HWND first_{};
    HWND second_{};
};

// Showing a window activates it, so each window is asked once, in the order shown. Showing the
// window that is already active asks nothing.
TEST_F(PaletteMessagesTest, AWindowBeingActivatedIsAskedToRealiseItsPalette) {
    ShowWindow(first_, SW_SHOW);
    ShowWindow(second_, SW_SHOW);
    const auto asked = HeardOf(WM_QUERYNEWPALETTE);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].window, first_);
    EXPECT_EQ(asked[1].window, second_);
    ShowWindow(second_, SW_SHOW);  // already active: not asked again
    EXPECT_EQ(HeardOf(WM_QUERYNEWPALETTE).size(), 2u);
}

// Realising four new entries returns 4 and tells both top-level windows, first_ included, with
// first_'s handle word. A second realise changes nothing and tells no one. ReleaseDC succeeds once
// only.
TEST_F(PaletteMessagesTest, ChangingTheSystemPaletteTellsEveryTopLevelWindowWhoChangedIt) {
    ShowWindow(first_, SW_SHOW);
    ShowWindow(second_, SW_SHOW);
    g_heard.clear();

    const HDC dc = GetDC(first_);
    const HPALETTE palette = GreyPalette(4, 10);
    // The previous palette is kept so it can be selected back before the DC is released.
    const HPALETTE previous = SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(dc), 4u);
    auto told = HeardOf(WM_PALETTECHANGED);
    ASSERT_EQ(told.size(), 2u);
    for (const Heard& h : told) EXPECT_EQ(h.wParam, HandleWord(first_));
    EXPECT_NE(told[0].window, told[1].window);

    g_heard.clear();
    EXPECT_EQ(RealizePalette(dc), 0u);  // nothing changed: no one is told
    EXPECT_TRUE(HeardOf(WM_PALETTECHANGED).empty());
    SelectPalette(dc, previous, FALSE);
    EXPECT_EQ(ReleaseDC(first_, dc), 1);
    EXPECT_EQ(ReleaseDC(first_, dc), 0);  // released once only

    // A memory device context belongs to no window.
    const HDC memory = CreateCompatibleDC(HDC{});
    const HPALETTE other = GreyPalette(3, 100);
    SelectPalette(memory, other, FALSE);
    EXPECT_EQ(RealizePalette(memory), 3u);
    told = HeardOf(WM_PALETTECHANGED);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].wParam, 0);
    DeleteDC(memory);
    DeleteObject(palette);
    DeleteObject(other);
}

}  // namespace
