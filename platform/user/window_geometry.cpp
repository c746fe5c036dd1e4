/*
 * Works out where a window's parts lie and where it draws. A child's rect is relative to its
 * parent's client area, so WindowRectOnScreen and ClientOriginOnScreen call each other up the
 * parent chain. FrameInsets turns style bits into the non-client widths that the client size and
 * origin subtract. The draw targets express everything in the coordinates of the top-level
 * window's surface and clip by each ancestor's client area.
 */
#include "platform/user/window_geometry.h"

#include <algorithm>

#include "platform/gdi/display.h"
#include "platform/gdi/raster_surface.h"
#include "platform/user/window_styles.h"

namespace platform {

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // An empty overlap becomes the default RECT, so callers only need to test IsEmpty.
    if (r.IsEmpty()) return RECT{};
    return r;
}

RECT Union(const RECT& a, const RECT& b) {
    // An empty side is ignored, so folding rects into an empty start yields their bounds.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT Offset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

int BorderWidth(const Window& w) {
    if (w.style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    // WS_CAPTION includes WS_BORDER, so a captioned window gets the dialog frame only through
    // WS_EX_DLGMODALFRAME.
    const bool dialogFrame =
        (w.exStyle & WS_EX_DLGMODALFRAME) || ((w.style & WS_DLGFRAME) && !(w.style & WS_BORDER));
    if (dialogFrame) return GetSystemMetrics(SM_CXDLGFRAME);
    if (w.style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

RECT FrameInsets(const Window& w) {
    const int b = BorderWidth(w);
    RECT in{b, b, b, b};
    // Both caption bits must be set; the caption's last row shares the border line, hence the -1.
    if ((w.style & WS_CAPTION) == WS_CAPTION) in.top += GetSystemMetrics(SM_CYCAPTION) - 1;
    if (!(w.style & WS_CHILD) && HandleWord(w.menu) != 0) in.top += GetSystemMetrics(SM_CYMENU);
    // A scroll bar overlaps a present border by one pixel: with a border of 1 and a bar 17 wide,
    // the right inset is 17, not 18.
    if (w.style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL) - (b ? 1 : 0);
    if (w.style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL) - (b ? 1 : 0);
    return in;
}

int ClientWidth(const Window& w) {
    const RECT in = FrameInsets(w);
    return std::max(0, w.rect.Width() - in.left - in.right);
}

int ClientHeight(const Window& w) {
    const RECT in = FrameInsets(w);
    return std::max(0, w.rect.Height() - in.top - in.bottom);
}

RECT WindowRectOnScreen(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    if (!w) return RECT{};
    // A child whose parent cannot be found is placed as if its rect were already in screen
    // coordinates.
    if (!(w->style & WS_CHILD) || !LookUpWindow(w->parent)) return w->rect;
    const POINT p = ClientOriginOnScreen(w->parent);
    return Offset(w->rect, p.x, p.y);
}

POINT ClientOriginOnScreen(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    if (!w) return POINT{};
    const RECT r = WindowRectOnScreen(hwnd);
    const RECT in = FrameInsets(*w);
    return POINT{r.left + in.left, r.top + in.top};
}

namespace {

// The clip of the ancestors' client areas in surface coordinates.
RECT AncestorClip(const Window& w, const RECT& topRect) {
    // Starts at the whole surface and walks up from the parent, intersecting each ancestor's
    // client area, and stops after the first non-child ancestor; the window's own area is left to
    // the caller.
    RECT clip{0, 0, topRect.Width(), topRect.Height()};
    HWND p = (w.style & WS_CHILD) ? w.parent : HWND{};
    while (const Window* pw = LookUpWindow(p)) {
        const POINT o = ClientOriginOnScreen(p);
        const RECT client{o.x - topRect.left, o.y - topRect.top,
                          o.x - topRect.left + ClientWidth(*pw),
                          o.y - topRect.top + ClientHeight(*pw)};
        clip = Intersect(clip, client);
        if (!(pw->style & WS_CHILD)) break;
        p = pw->parent;
    }
    return clip;
}

}  // namespace

DrawTarget ClientDrawTarget(HWND hwnd) {
    DrawTarget t;
    const Window* w = LookUpWindow(hwnd);
    const Window* top = LookUpWindow(TopLevelOf(hwnd));
    if (!w || !top || !top->surface) return t;
    t.surface = top->surface.get();
    const POINT o = ClientOriginOnScreen(hwnd);
    // Surface coordinates put (0, 0) at the top-level window's top-left corner.
    t.origin = POINT{o.x - top->rect.left, o.y - top->rect.top};
    const RECT client{t.origin.x, t.origin.y, t.origin.x + ClientWidth(*w),
                      t.origin.y + ClientHeight(*w)};
    t.clip = Intersect(client, AncestorClip(*w, top->rect));
    return t;
}

DrawTarget WindowDrawTarget(HWND hwnd) {
    DrawTarget t;
    const Window* w = LookUpWindow(hwnd);
    const Window* top = LookUpWindow(TopLevelOf(hwnd));
    if (!w || !top || !top->surface) return t;
    t.surface = top->surface.get();
    const RECT r = WindowRectOnScreen(hwnd);
    t.origin = POINT{r.left - top->rect.left, r.top - top->rect.top};
    const RECT whole{t.origin.x, t.origin.y, t.origin.x + r.Width(), t.origin.y + r.Height()};
    t.clip = Intersect(whole, AncestorClip(*w, top->rect));
    return t;
}

}  // namespace platform
