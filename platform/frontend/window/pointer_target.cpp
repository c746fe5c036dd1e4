/*
 * Hit-tests a display point against the current task's windows. It first finds the topmost visible
 * top-level window whose rectangle holds the point, then, inside its client area, the innermost
 * visible child, and finally which part was hit. Later entries in the top-level list and in each
 * child list count as on top. Scroll bars are tested first, then the client area, the system-menu
 * box, the caption and the menu bar, in that order. Anything else inside the rectangle is frame.
 */
#include "platform/frontend/window/pointer_target.h"

#include <vector>

#include "platform/user/scroll_bar_geometry.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_parts.h"

namespace frontend {

namespace {

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The client rectangle is built on screen from the client origin and size; an unknown handle is
// never hit.
bool InClientArea(HWND hwnd, POINT screen) {
    const platform::Window* w = platform::LookUpWindow(hwnd);
    if (!w) return false;
    const POINT o = platform::ClientOriginOnScreen(hwnd);
    return Contains(
        RECT{o.x, o.y, o.x + platform::ClientWidth(*w), o.y + platform::ClientHeight(*w)}, screen);
}

// The innermost visible descendant of `hwnd` whose window holds the point; later children lie
// on top of earlier ones.
HWND ChildAt(HWND hwnd, POINT screen) {
    const platform::Window* w = platform::LookUpWindow(hwnd);
    if (!w) return hwnd;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        const platform::Window* c = platform::LookUpWindow(*it);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        if (!Contains(platform::WindowRectOnScreen(*it), screen)) continue;
        // A point on a child's frame or scroll bar stops the descent at that child; only its
        // client area leads further in.
        return InClientArea(*it, screen) ? ChildAt(*it, screen) : *it;
    }
    return hwnd;
}

}  // namespace

PointerTarget FindPointerTarget(POINT screen) {
    PointerTarget t;
    const std::vector<HWND>& windows = platform::CurrentTask().topLevel;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!IsWindowVisible(*it) || !Contains(platform::WindowRectOnScreen(*it), screen)) continue;
        t.topLevel = *it;
        break;
    }
    if (IsNull(t.topLevel)) return t;
    const RECT r = platform::WindowRectOnScreen(t.topLevel);
    // The system-menu box, caption, menu bar and bar items are relative to the top-level window's
    // corner, so the point is moved there first.
    const POINT inWindow{screen.x - r.left, screen.y - r.top};
    const HWND inner = InClientArea(t.topLevel, screen) ? ChildAt(t.topLevel, screen) : t.topLevel;
    const RECT innerRect = platform::WindowRectOnScreen(inner);
    // Scroll bars are checked on the innermost window, which is the top-level window itself when
    // the point is outside its client area.
    if (const int bar = platform::ScrollBarAt(
            inner, POINT{screen.x - innerRect.left, screen.y - innerRect.top});
        bar >= 0) {
        t.part = WindowPart::kScrollBar;
        t.window = inner;
        t.scrollBar = bar;
    } else if (InClientArea(t.topLevel, screen)) {
        t.part = WindowPart::kClient;
        t.window = inner;
        const POINT o = platform::ClientOriginOnScreen(t.window);
        t.client = POINT{screen.x - o.x, screen.y - o.y};
    } else if (Contains(platform::SystemMenuBoxRect(t.topLevel), inWindow)) {
        t.part = WindowPart::kSystemMenuBox;
    } else if (Contains(platform::CaptionRect(t.topLevel), inWindow)) {
        t.part = WindowPart::kCaption;
    } else if (Contains(platform::MenuBarRect(t.topLevel), inWindow)) {
        t.part = WindowPart::kMenuBar;
        const auto items = platform::MenuBarItems(t.topLevel);
        // There is no break, so if rectangles overlapped the last item holding the point would be
        // kept.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (Contains(items[i].rect, inWindow)) t.menuItem = static_cast<int>(i);
    } else {
        t.part = WindowPart::kFrame;
    }
    return t;
}

}  // namespace frontend
