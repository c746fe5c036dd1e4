// Device contexts on a surface: what BeginPaint and GetDC hand out for a window, and what tests
// use to draw on a surface of their own.
#pragma once

#include "platform/core/handles.h"
#include "platform/core/win_types.h"
#include "platform/gdi/surface.h"

namespace gdi {

// A device context that draws on `surface` with its logical (0, 0) at `origin` and everything
// clipped to `clip` (both in surface coordinates). It starts with the stock white brush, black pen
// and System font, black text, white opaque background, TA_LEFT | TA_TOP and no palette. The
// surface must outlive the device context; release it with DeleteDC. Null when no more device
// contexts can be made.
HDC CreateSurfaceDC(Surface& surface, POINT origin, const RECT& clip);

}  // namespace gdi
