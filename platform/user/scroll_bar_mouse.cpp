/*
 * Turns non-client mouse messages over a window's scroll bar into WM_VSCROLL or WM_HSCROLL. A
 * press records the bar and part in Window::scrollTrack: an arrow or track press scrolls once and
 * starts the repeat timer, while a thumb press only records where it was gripped. While the thumb
 * is dragged, each move that changes the position sends SB_THUMBTRACK. Release clears the state
 * and stops the timer, then sends SB_THUMBPOSITION for a thumb drag and SB_ENDSCROLL. A bar below
 * 0 means no press is in progress.
 */
#include "platform/user/scroll_bar_mouse.h"

#include <cstdint>

#include "platform/user/message_queue.h"
#include "platform/user/messages.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/scroll_bar_geometry.h"
#include "platform/user/task.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

namespace platform {

namespace {

// Callers pass only arrow and track parts, so the default stands for kPageDown.
WPARAM CodeOf(ScrollBarPart part) {
    switch (part) {
        case ScrollBarPart::kLineUp:
            return SB_LINEUP;
        case ScrollBarPart::kLineDown:
            return SB_LINEDOWN;
        case ScrollBarPart::kPageUp:
            return SB_PAGEUP;
        default:
            return SB_PAGEDOWN;
    }
}

void Send(HWND hwnd, int bar, WPARAM code, int pos = 0) {
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELPARAM(static_cast<WORD>(pos), 0));
}

// An arrow or the track held down scrolls again and again, after a pause, while the pointer stays
// on the part that was pressed (the thumb, moving, passes it on the track).
constexpr UINT kRepeatTimer = 0xFFF1;
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 50;

// While the pointer is off the pressed part, the timer keeps running without sending anything, and
// scrolling resumes when the pointer returns.
void Repeat(HWND hwnd, UINT /*message*/, UINT id, DWORD /*time*/) {
    Window* w = LookUpWindow(hwnd);
    if (!w || w->scrollTrack.bar < 0 || w->scrollTrack.part == ScrollBarPart::kThumb) {
        KillTimer(hwnd, id);
        return;
    }
    const Window::ScrollTrack& track = w->scrollTrack;
    if (ScrollBarPartAt(ScrollBarPlaceOf(hwnd, track.bar), track.at) != track.part) return;
    // The first pause is kFirstRepeat; resetting the timer here makes each later tick kRepeat
    // apart.
    SetTimer(hwnd, id, kRepeat, Repeat);
    Send(hwnd, track.bar, CodeOf(track.part));
}

}  // namespace

void ScrollBarMouse(HWND hwnd, UINT message, WPARAM hitTest, LPARAM screenPoint) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return;
    const RECT r = WindowRectOnScreen(hwnd);
    // The screen coordinates are signed 16-bit values; subtracting the window's origin turns them
    // into window coordinates.
    const POINT at{static_cast<std::int16_t>(LOWORD(screenPoint)) - r.left,
                   static_cast<std::int16_t>(HIWORD(screenPoint)) - r.top};
    Window::ScrollTrack& track = w->scrollTrack;
    if (message == WM_NCLBUTTONDOWN) {
        const int bar = hitTest == HTVSCROLL ? SB_VERT : hitTest == HTHSCROLL ? SB_HORZ : -1;
        if (bar < 0) return;
        const ScrollBarPlace place = ScrollBarPlaceOf(hwnd, bar);
        const ScrollBarPart part = ScrollBarPartAt(place, at);
        if (part == ScrollBarPart::kNone) return;
        track = Window::ScrollTrack{bar, part, 0, w->scroll[bar].pos, at};
        if (part == ScrollBarPart::kThumb) {
            // The grip is the pointer's distance from the thumb's leading edge, kept so that
            // dragging does not make the thumb jump.
            track.grab = place.vertical ? at.y - place.thumb.top : at.x - place.thumb.left;
            return;
        }
        SetTimer(hwnd, kRepeatTimer, kFirstRepeat, Repeat);
        Send(hwnd, bar, CodeOf(part));
        return;
    }
    if (track.bar < 0) return;
    // The pointer is stored on every message, so Repeat can check that it is still over the
    // pressed part.
    track.at = at;
    const int bar = track.bar;
    if (message == WM_NCMOUSEMOVE && track.part == ScrollBarPart::kThumb) {
        const ScrollBarPlace place = ScrollBarPlaceOf(hwnd, bar);
        const int along = place.vertical ? at.y - place.rect.top : at.x - place.rect.left;
        // Taking away the grip gives the thumb's leading edge: a grip of 5 with the pointer at 47
        // puts the edge at 42.
        const int pos = ScrollPosForThumbAt(hwnd, bar, along - track.grab);
        if (pos == track.pos) return;
        track.pos = pos;
        Send(hwnd, bar, SB_THUMBTRACK, pos);
    } else if (message == WM_NCLBUTTONUP) {
        // The copy is taken and the state reset before sending, so handlers see no press in
        // progress.
        const Window::ScrollTrack ended = track;
        track = Window::ScrollTrack{};
        KillTimer(hwnd, kRepeatTimer);
        if (ended.part == ScrollBarPart::kThumb) Send(hwnd, bar, SB_THUMBPOSITION, ended.pos);
        // The SB_THUMBPOSITION handler may have destroyed the window.
        if (IsWindow(hwnd)) Send(hwnd, bar, SB_ENDSCROLL);
    }
}

}  // namespace platform
