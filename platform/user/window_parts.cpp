/*
 * Lays out a top-level window's caption, system-menu box and menu bar in window coordinates. It
 * uses the same border and metric sums as FrameInsets, so these places line up with the client
 * area. MenuBarItems walks the window's menu and places each item's cell right after the previous
 * one.
 */
#include "platform/user/window_parts.h"

#include "platform/gdi/display.h"
#include "platform/gdi/text_metrics.h"
#include "platform/user/mnemonic.h"
#include "platform/user/task.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_styles.h"

namespace platform {

RECT CaptionRect(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    if (!w || (w->style & WS_CAPTION) != WS_CAPTION) return RECT{};
    const int b = BorderWidth(*w);
    // Matches the caption inset: the caption ends one row short of SM_CYCAPTION below the border.
    const int captionBottom = b + GetSystemMetrics(SM_CYCAPTION) - 1;
    return RECT{b, b, w->rect.Width() - b, captionBottom};
}

RECT SystemMenuBoxRect(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    const RECT caption = CaptionRect(hwnd);
    if (!w || caption.IsEmpty() || !(w->style & WS_SYSMENU)) return RECT{};
    // The box is a square one pixel shorter than the caption.
    const int box = caption.Height() - 1;
    return RECT{caption.left, caption.top, caption.left + box, caption.top + box};
}

RECT MenuBarRect(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    if (!w || (w->style & WS_CHILD) || HandleWord(w->menu) == 0) return RECT{};
    const int b = BorderWidth(*w);
    const RECT caption = CaptionRect(hwnd);
    const int top = caption.IsEmpty() ? b : caption.bottom;
    return RECT{b, top, w->rect.Width() - b, top + GetSystemMetrics(SM_CYMENU)};
}

std::vector<MenuBarItemPlace> MenuBarItems(HWND hwnd) {
    std::vector<MenuBarItemPlace> places;
    const Window* w = LookUpWindow(hwnd);
    const RECT bar = MenuBarRect(hwnd);
    if (!w || bar.IsEmpty()) return places;
    const Menu* menu = CurrentTask().menus.Find(w->menu);
    if (!menu) return places;
    int x = bar.left;
    for (const MenuItem& item : menu->items) {
        MenuBarItemPlace place;
        place.text = WithoutMnemonic(item.text, &place.mnemonic);
        const int width = gdi::SystemTextWidth(place.text) + 2 * kMenuBarTextInset;
        // Each cell is its text width plus kMenuBarTextInset on both sides, and it ends one row
        // above the bar's bottom.
        place.rect = RECT{x, bar.top, x + width, bar.bottom - 1};
        x += width;
        places.push_back(std::move(place));
    }
    return places;
}

}  // namespace platform
