// The table of device contexts behind HDC and what each one holds. Internal to the drawing layer.
#pragma once

#include <memory>
#include <optional>

#include "platform/base/handle_table.h"
#include "platform/base/handles.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/surface.h"

namespace gdi {

struct DeviceContext {
    Surface* surface = nullptr;  // the caller's surface, or the selected bitmap's pixels
    POINT origin;                // surface position of logical (0, 0)
    RECT clip;                   // in surface coordinates
    bool memory = false;         // made by CreateCompatibleDC: draws on its bitmap
    HBRUSH brush{};
    HPEN pen{};
    HFONT font{};
    HBITMAP bitmap{};
    HPALETTE palette{};
    bool paletteRealized = false;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    // A printer page (gdi::SetPrinterPage) instead of the display.
    bool printer = false;
    // A device's own surface (a printer driver's pages), released with the device context.
    std::shared_ptr<Surface> ownedSurface;
    // The metrics of the font a device draws its text with (a printer's font at the printer's
    // resolution); the System font when not set.
    std::optional<TEXTMETRIC> deviceFont;
    SIZE page;
    int dotsPerInch = 96;
};

HandleTable<HDC, DeviceContext>& DeviceContexts();

inline DeviceContext* FindDC(HDC hdc) {
    return DeviceContexts().Find(hdc);
}

// Coordinates beyond this are taken as this: far outside every surface, and sums of a few of them
// cannot overflow.
inline constexpr int kCoordinateLimit = 1 << 24;
int Coordinate(long long value);

// `r` in logical coordinates of `dc`, moved to the surface and cut to the clip and the surface.
RECT ToSurface(const DeviceContext& dc, const RECT& r);
// The logical rectangle of `dc` that ToSurface(dc, r) shows (empty when nothing shows).
RECT VisiblePart(const DeviceContext& dc, const RECT& r);

}  // namespace gdi
