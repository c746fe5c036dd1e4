// Invalidation helpers the window code uses when windows appear, move or change.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace platform {

// The whole window, its frame and all its descendants need painting, with erasing.
void InvalidateWhole(HWND hwnd);
// The part of the parent's client area that `rect` (parent client coordinates) covers needs
// painting, with erasing; no-op for top-level windows.
void InvalidateParentArea(HWND parent, const RECT& rect);
// The non-client parts (frame, caption, menu bar, scroll bars) need drawing again.
void InvalidateFrame(HWND hwnd);
// Draws the non-client parts of a window (the default WM_NCPAINT).
void PaintFrame(HWND hwnd);
// Fills the client area with the class background (the default WM_ERASEBKGND); FALSE without one.
BOOL EraseBackground(HWND hwnd, HDC hdc);

}  // namespace platform
