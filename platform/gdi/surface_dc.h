// Device contexts on a surface: what BeginPaint and GetDC hand out for a window, and what tests
// use to draw on a surface of their own.
#pragma once

#include <memory>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/surface.h"

namespace gdi {

// A device context that draws on `surface` with its logical (0, 0) at `origin` and everything
// clipped to `clip` (both in surface coordinates). It starts with the stock white brush, black pen
// and System font, black text, white opaque background, TA_LEFT | TA_TOP and no palette. The
// surface must outlive the device context; release it with DeleteDC. Null when no more device
// contexts can be made.
HDC CreateSurfaceDC(Surface& surface, POINT origin, const RECT& clip);

// Makes `hdc` a printer's page of `page` pixels at `dotsPerInch`: GetDeviceCaps then reports a
// raster printer of that resolution. FALSE for an unknown device context.
BOOL SetPrinterPage(HDC hdc, SIZE page, int dotsPerInch);

// A device context on a surface it owns (a printer driver's pages), released by DeleteDC. Null
// when no more device contexts can be made.
HDC CreateDeviceDC(std::shared_ptr<Surface> surface);
// Sets the metrics of the font the device draws its text with: TextOut, GetTextExtent and
// GetTextMetrics use its cell instead of the System font's. FALSE for an unknown device context.
BOOL SetDeviceFont(HDC hdc, const TEXTMETRIC& metrics);
// The surface a device context draws on, or null for an unknown one.
Surface* SurfaceOf(HDC hdc);

// Called after RealizePalette changed the system palette, with the device context that realised
// it, so the window layer can tell the top-level windows (WM_PALETTECHANGED). Null: no one is
// told. Returns the previous handler.
using PaletteChangedHandler = void (*)(HDC realizingDC);
PaletteChangedHandler SetPaletteChangedHandler(PaletteChangedHandler handler);

}  // namespace gdi
