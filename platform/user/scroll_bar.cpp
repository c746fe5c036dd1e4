/*
 * Keeps a window's range and thumb position for SB_HORZ and SB_VERT in Window::scroll, indexed by
 * the bar. Any other bar value reads as 0 and changes nothing.
 */
#include "platform/user/scroll_bar.h"

#include <algorithm>

#include "platform/user/paint_internal.h"
#include "platform/user/task.h"

namespace {

platform::Window::ScrollBar* Bar(HWND hwnd, int bar) {
    platform::Window* w = platform::LookUpWindow(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
    return &w->scroll[bar];
}

}  // namespace

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    auto* b = Bar(hwnd, bar);
    if (!b) return 0;
    const int old = b->pos;
    // Clamping between the smaller and the larger bound allows a reversed range: with min 10 and
    // max 0, a pos of 15 becomes 10.
    b->pos = std::clamp(pos, std::min(b->min, b->max), std::max(b->min, b->max));
    if (redraw && old != b->pos) platform::InvalidateFrame(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    const auto* b = Bar(hwnd, bar);
    return b ? b->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    auto* b = Bar(hwnd, bar);
    if (!b) return;
    b->min = min;
    b->max = max;
    b->pos = std::clamp(b->pos, std::min(min, max), std::max(min, max));
    if (redraw) platform::InvalidateFrame(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    const auto* b = Bar(hwnd, bar);
    if (min) *min = b ? b->min : 0;
    if (max) *max = b ? b->max : 0;
}
