/*
 * Lays out a window's scroll bar from its style, frame insets and the range and position stored in
 * Window::scroll. It yields the bar rectangle, the two arrows and the thumb, and maps points and
 * thumb offsets back to parts and positions. The thumb is placed and read back by the same linear
 * scale, so a position converted to a thumb place and back comes out unchanged.
 */
#include "platform/user/scroll_bar_geometry.h"

#include <algorithm>

#include "platform/user/scroll_bar.h"
#include "platform/user/task.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_styles.h"

namespace platform {

namespace {

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The bar's length along its direction and the size of an arrow (and of the thumb), which is its
// width across.
struct Extent {
    int length;
    int arrow;
    // The track is what remains after the two arrows and the thumb, which are each as long as the
    // bar is wide.
    int Track() const { return length - 3 * arrow; }
};

Extent ExtentOf(const ScrollBarPlace& p) {
    return p.vertical ? Extent{p.rect.Height(), p.rect.Width()}
                      : Extent{p.rect.Width(), p.rect.Height()};
}

// A span [from, to) along the bar as a rectangle.
RECT Span(const ScrollBarPlace& p, int from, int to) {
    RECT r = p.rect;
    if (p.vertical) {
        r.top = p.rect.top + from;
        r.bottom = p.rect.top + to;
    } else {
        r.left = p.rect.left + from;
        r.right = p.rect.left + to;
    }
    return r;
}

}  // namespace

ScrollBarPlace ScrollBarPlaceOf(HWND hwnd, int bar) {
    ScrollBarPlace p;
    const Window* w = LookUpWindow(hwnd);
    if (!w || (bar != SB_VERT && bar != SB_HORZ)) return p;
    p.vertical = bar == SB_VERT;
    // The direction is set before this check, so a missing bar still reports which way it would
    // run.
    if (!(w->style & (p.vertical ? WS_VSCROLL : WS_HSCROLL))) return p;
    const int width = w->rect.Width();
    const int height = w->rect.Height();
    const int b = BorderWidth(*w);
    const RECT in = FrameInsets(*w);
    // With a border the bar's edge lies on it.
    const int edge = b ? 1 : 0;
    p.rect = p.vertical ? RECT{width - in.right - edge, in.top - edge, width - b + edge,
                               height - in.bottom + edge}
                        : RECT{in.left - edge, height - in.bottom - edge, width - in.right + edge,
                               height - b + edge};
    const Extent e = ExtentOf(p);
    p.lineUp = Span(p, 0, e.arrow);
    p.lineDown = Span(p, e.length - e.arrow, e.length);
    const Window::ScrollBar& s = w->scroll[bar];
    const int range = s.max - s.min;
    // For a bar 100 long and 16 wide, the track is 52; with min 0, max 100 and pos 50, the offset
    // is 16 + 50*52/100 = 42, so the thumb spans [42,58).
    if (e.Track() > 0 && range > 0) {
        const int offset = e.arrow + (s.pos - s.min) * e.Track() / range;
        p.thumb = Span(p, offset, offset + e.arrow);
    }
    return p;
}

ScrollBarPart ScrollBarPartAt(const ScrollBarPlace& place, POINT inWindow) {
    if (place.rect.IsEmpty() || !Contains(place.rect, inWindow)) return ScrollBarPart::kNone;
    if (Contains(place.lineUp, inWindow)) return ScrollBarPart::kLineUp;
    if (Contains(place.lineDown, inWindow)) return ScrollBarPart::kLineDown;
    // Without a thumb, a click on the track between the arrows hits no part.
    if (place.thumb.IsEmpty()) return ScrollBarPart::kNone;
    if (Contains(place.thumb, inWindow)) return ScrollBarPart::kThumb;
    const bool before =
        place.vertical ? inWindow.y < place.thumb.top : inWindow.x < place.thumb.left;
    return before ? ScrollBarPart::kPageUp : ScrollBarPart::kPageDown;
}

int ScrollPosForThumbAt(HWND hwnd, int bar, int along) {
    const ScrollBarPlace p = ScrollBarPlaceOf(hwnd, bar);
    const Window* w = LookUpWindow(hwnd);
    if (!w || p.rect.IsEmpty()) return 0;
    const Window::ScrollBar& s = w->scroll[bar];
    const Extent e = ExtentOf(p);
    if (e.Track() <= 0 || s.max <= s.min) return s.pos;
    const int offset = std::clamp(along - e.arrow, 0, e.Track());
    // The nearest position to the thumb's place.
    return s.min + (offset * (s.max - s.min) + e.Track() / 2) / e.Track();
}

int ScrollBarAt(HWND hwnd, POINT inWindow) {
    for (const int bar : {SB_VERT, SB_HORZ})
        if (Contains(ScrollBarPlaceOf(hwnd, bar).rect, inWindow)) return bar;
    return -1;
}

}  // namespace platform
