/*
 * Keeps each window's update rectangle and paint flags, hands out device contexts on its drawing
 * surface, and drives WM_PAINT. Invalidation clips a rectangle to the client area and passes it
 * down to visible children unless the window clips them. BeginPaint reads and clears that state
 * and opens a DC clipped to it, and EndPaint releases the DC. Every DC handed out is recorded in
 * the current task's windowDCs, so ReleaseDC can recognise it and a palette change can name the
 * window behind it.
 */
#include "platform/user/paint.h"

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint_internal.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

using platform::LookUpWindow;
using platform::Window;

namespace {

RECT ClientRectOf(const Window& w) {
    return RECT{0, 0, platform::ClientWidth(w), platform::ClientHeight(w)};
}

// The rectangle is clipped to the client area first, so one wholly outside leaves the flags
// untouched: with a 100x50 client, r {80,40,150,90} adds {80,40,100,50}. A pending update grows to
// the union, and erase is only ever set here.
void AddUpdate(Window& w, const RECT& r, bool erase) {
    const RECT part = platform::Intersect(r, ClientRectOf(w));
    if (part.IsEmpty()) return;
    w.update = w.needsPaint ? platform::Union(w.update, part) : part;
    w.needsPaint = true;
    if (erase) w.eraseNeeded = true;
}

void InvalidateTree(HWND hwnd, const RECT& r, bool erase) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return;
    AddUpdate(*w, r, erase);
    // A window with WS_CLIPCHILDREN leaves its children's areas alone, so they are not invalidated
    // through it.
    if (w->style & WS_CLIPCHILDREN) return;
    for (HWND c : w->children) {
        const Window* cw = LookUpWindow(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        if (platform::Intersect(r, cw->rect).IsEmpty()) continue;
        // The parent's drawing may cover the child's frame too.
        LookUpWindow(c)->frameNeedsPaint = true;
        const RECT in = platform::FrameInsets(*cw);
        // This moves r into the child's client coordinates: for a child at (10,20) with frame
        // insets of 1, r.left 15 becomes 4.
        InvalidateTree(c, platform::Offset(r, -cw->rect.left - in.left, -cw->rect.top - in.top),
                       erase);
    }
}

// The search is depth-first with the parent before its children, and a hidden window hides its
// whole subtree.
HWND FirstToPaint(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return HWND{};
    if (w->needsPaint || w->frameNeedsPaint) return hwnd;
    for (HWND c : w->children)
        if (HWND found = FirstToPaint(c); !IsNull(found)) return found;
    return HWND{};
}

HDC ClientDC(HWND hwnd, const RECT* limit) {
    const platform::DrawTarget t = platform::ClientDrawTarget(hwnd);
    if (!t.surface) return HDC{};
    RECT clip = t.clip;
    // The limit is in client coordinates and the clip in surface coordinates, hence the shift by
    // the origin.
    if (limit) clip = platform::Intersect(clip, platform::Offset(*limit, t.origin.x, t.origin.y));
    const HDC dc = gdi::CreateSurfaceDC(*t.surface, t.origin, clip);
    // The record lets ReleaseDC tell this DC from others and lets TellPaletteChanged find the
    // window that owns it.
    if (!IsNull(dc)) platform::CurrentTask().windowDCs[HandleWord(dc)] = hwnd;
    return dc;
}

void ReleaseWindowDC(HDC dc) {
    platform::CurrentTask().windowDCs.erase(HandleWord(dc));
    DeleteDC(dc);
}

// A palette realised into the system palette changes the colours every other window shows:
// each top-level window hears of it, with the window that caused it (none for a memory DC).
void TellPaletteChanged(HDC realizing) {
    platform::Task& task = platform::CurrentTask();
    HWND changedBy{};
    if (const auto it = task.windowDCs.find(HandleWord(realizing)); it != task.windowDCs.end())
        changedBy = platform::TopLevelOf(it->second);
    const std::vector<HWND> windows = task.topLevel;  // a handler may create or destroy windows
    for (HWND w : windows)
        if (IsWindow(w)) SendMessage(w, WM_PALETTECHANGED, HandleWord(changedBy), 0);
}

// The initialiser only exists to register the handler during static initialisation.
const bool kPaletteChangesReported = (gdi::SetPaletteChangedHandler(&TellPaletteChanged), true);

}  // namespace

namespace platform {

void InvalidateWhole(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return;
    w->frameNeedsPaint = true;
    AddUpdate(*w, ClientRectOf(*w), true);
    // Unlike InvalidateTree, this reaches hidden children and the children of windows that clip
    // them.
    for (HWND c : w->children) InvalidateWhole(c);
}

void InvalidateParentArea(HWND parent, const RECT& rect) {
    if (LookUpWindow(parent)) InvalidateTree(parent, rect, true);
}

void InvalidateFrame(HWND hwnd) {
    if (Window* w = LookUpWindow(hwnd)) w->frameNeedsPaint = true;
}

BOOL EraseBackground(HWND hwnd, HDC hdc) {
    const Window* w = LookUpWindow(hwnd);
    if (!w || IsNull(w->windowClass->background) || IsNull(hdc)) return FALSE;
    const RECT client = ClientRectOf(*w);
    FillRect(hdc, &client, w->windowClass->background);
    return TRUE;
}

}  // namespace platform

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    Window* w = LookUpWindow(hwnd);
    if (!w || !paint) return HDC{};
    *paint = PAINTSTRUCT{};
    // The flags are cleared before WM_ERASEBKGND, so an invalidation made inside a handler starts
    // a new update instead of being wiped.
    const RECT update = w->needsPaint ? w->update : RECT{};
    const bool erase = w->eraseNeeded;
    w->needsPaint = false;
    w->eraseNeeded = false;
    w->paintedSinceDispatch = true;
    paint->rcPaint = update;
    paint->hdc = ClientDC(hwnd, &update);
    if (erase && !IsNull(paint->hdc))
        paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, HandleWord(paint->hdc), 0) ? FALSE : TRUE;
    return paint->hdc;
}

void EndPaint(HWND /*hwnd*/, const PAINTSTRUCT* paint) {
    if (paint && !IsNull(paint->hdc)) ReleaseWindowDC(paint->hdc);
}

HDC GetDC(HWND hwnd) {
    return ClientDC(hwnd, nullptr);
}

int ReleaseDC(HWND /*hwnd*/, HDC hdc) {
    // Only DCs handed out by GetDC or BeginPaint in this task are released; any other DC returns
    // 0.
    if (IsNull(hdc) || !platform::CurrentTask().windowDCs.contains(HandleWord(hdc))) return 0;
    ReleaseWindowDC(hdc);
    return 1;
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return;
    InvalidateTree(hwnd, rect ? *rect : ClientRectOf(*w), erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = LookUpWindow(hwnd);
    if (!w || !w->needsPaint) return;
    // The window is validated only when rect covers the whole update, that is when their union
    // equals rect; a partial rectangle changes nothing.
    if (!rect || platform::Union(*rect, w->update) == *rect) {
        w->needsPaint = false;
        w->eraseNeeded = false;
    }
}

void UpdateWindow(HWND hwnd) {
    // Each round paints one window; a handler that invalidates again is painted at most a few
    // times here, the rest waits for the message loop.
    for (int round = 0; round < 1000; ++round) {
        const HWND next = FirstToPaint(hwnd);
        if (IsNull(next)) return;
        MSG msg;
        msg.hwnd = next;
        msg.message = WM_PAINT;
        DispatchMessage(&msg);
        // The flags are cleared after dispatch, so a handler that skips BeginPaint does not make
        // FirstToPaint pick the same window every round.
        if (Window* w = LookUpWindow(next)) {
            w->frameNeedsPaint = false;
            w->needsPaint = false;
        }
    }
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL /*erase*/) {
    const Window* w = LookUpWindow(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->needsPaint ? w->update : RECT{};
    return w->needsPaint ? TRUE : FALSE;
}
