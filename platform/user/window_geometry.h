// Where a window's parts lie: the frame, caption, menu bar and scroll bars around its client area,
// its client area on the screen and on its top-level window's surface.
#pragma once

#include "platform/user/task.h"

namespace gdi {
class Surface;
}

namespace platform {

// Extended style DS_MODALFRAME gives a dialog: the thick dialog frame around a captioned window.
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x0001;

// Widths of the non-client parts on each side of the client area.
RECT FrameInsets(const Window& w);
// Width of the border (frame, dialog frame or line) alone.
int BorderWidth(const Window& w);
// The client area's top-left corner in screen coordinates.
POINT ClientOriginOnScreen(HWND hwnd);
// The window rectangle in screen coordinates.
RECT WindowRectOnScreen(HWND hwnd);
int ClientWidth(const Window& w);
int ClientHeight(const Window& w);

// Where a window draws: the surface of its top-level window, the position of its client (0, 0)
// on it and the clip rectangle in surface coordinates (its client area, cut by its ancestors').
struct DrawTarget {
    gdi::Surface* surface = nullptr;
    POINT origin;
    RECT clip;
};
DrawTarget ClientDrawTarget(HWND hwnd);
// The same for the whole window, non-client parts included (origin at the window's top-left).
DrawTarget WindowDrawTarget(HWND hwnd);

RECT Intersect(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b);
RECT Offset(const RECT& r, int dx, int dy);

}  // namespace platform
