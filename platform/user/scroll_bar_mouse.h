// The mouse on a window's scroll bars: a press on an arrow scrolls by a line, on the track by a
// page, on the thumb drags it (SB_THUMBTRACK while it moves, SB_THUMBPOSITION where it is let
// go); an arrow or the track held down repeats after a pause; every press ends with SB_ENDSCROLL.
// DefWindowProc hands the frame's mouse messages here.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace platform {

// WM_NCLBUTTONDOWN, WM_NCMOUSEMOVE, WM_NCLBUTTONUP (lParam: the point on the screen).
void ScrollBarMouse(HWND hwnd, UINT message, WPARAM hitTest, LPARAM screenPoint);

}  // namespace platform
