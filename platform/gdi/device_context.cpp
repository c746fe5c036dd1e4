#include "platform/gdi/device_context.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface_dc.h"

namespace gdi {
namespace {

// Moves the selection count from the object in `slot` to `next` and stores `next` there.
template <Handle H>
H Reselect(H& slot, H next) {
    if (GdiObject* object = Objects().Find(HandleCast<HGDIOBJ>(next))) ++object->selections;
    if (GdiObject* object = Objects().Find(HandleCast<HGDIOBJ>(slot))) --object->selections;
    const H previous = slot;
    slot = next;
    return previous;
}

HDC AddDC(DeviceContext dc) {
    Reselect(dc.brush, HandleCast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Reselect(dc.pen, HandleCast<HPEN>(GetStockObject(BLACK_PEN)));
    Reselect(dc.font, HandleCast<HFONT>(GetStockObject(SYSTEM_FONT)));
    if (dc.memory) {
        Reselect(dc.bitmap, DefaultBitmap());
        dc.surface = &FindObject<BitmapObject>(dc.bitmap)->pixels;
        dc.clip = {0, 0, 1, 1};
    }
    const HDC hdc = DeviceContexts().Add(std::make_unique<DeviceContext>(dc));
    if (IsNull(hdc)) {
        Reselect(dc.brush, HBRUSH{});
        Reselect(dc.pen, HPEN{});
        Reselect(dc.font, HFONT{});
        Reselect(dc.bitmap, HBITMAP{});
    }
    return hdc;
}

template <Handle H, class T>
H SelectInto(HDC hdc, H object, H DeviceContext::*slot) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !FindObject<T>(object)) return H{};
    return Reselect(dc->*slot, object);
}

}  // namespace

HandleTable<HDC, DeviceContext>& DeviceContexts() {
    return ProcessGdiState().deviceContexts;
}

int Coordinate(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -kCoordinateLimit, kCoordinateLimit));
}

RECT ToSurface(const DeviceContext& dc, const RECT& r) {
    RECT s{Coordinate(0LL + r.left + dc.origin.x), Coordinate(0LL + r.top + dc.origin.y),
           Coordinate(0LL + r.right + dc.origin.x), Coordinate(0LL + r.bottom + dc.origin.y)};
    s.left = std::max({s.left, dc.clip.left, 0});
    s.top = std::max({s.top, dc.clip.top, 0});
    s.right = std::min({s.right, dc.clip.right, dc.surface->Width()});
    s.bottom = std::min({s.bottom, dc.clip.bottom, dc.surface->Height()});
    if (s.IsEmpty()) return {};
    return s;
}

RECT VisiblePart(const DeviceContext& dc, const RECT& r) {
    const RECT s = ToSurface(dc, r);
    if (s.IsEmpty()) return {};
    return {s.left - dc.origin.x, s.top - dc.origin.y, s.right - dc.origin.x,
            s.bottom - dc.origin.y};
}

HDC CreateSurfaceDC(Surface& surface, POINT origin, const RECT& clip) {
    DeviceContext dc;
    dc.surface = &surface;
    dc.origin = origin;
    dc.clip = clip;
    return AddDC(dc);
}

HDC CreateDeviceDC(std::shared_ptr<Surface> surface) {
    if (!surface) return HDC{};
    DeviceContext dc;
    dc.surface = surface.get();
    dc.clip = {0, 0, surface->Width(), surface->Height()};
    dc.ownedSurface = std::move(surface);
    return AddDC(dc);
}

BOOL SetDeviceFont(HDC hdc, const TEXTMETRIC& metrics) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return FALSE;
    dc->deviceFont = metrics;
    return TRUE;
}

Surface* SurfaceOf(HDC hdc) {
    const DeviceContext* dc = FindDC(hdc);
    return dc ? dc->surface : nullptr;
}

}  // namespace gdi

HDC CreateCompatibleDC(HDC hdc) {
    if (!IsNull(hdc) && !gdi::FindDC(hdc)) return HDC{};
    gdi::DeviceContext dc;
    dc.memory = true;
    return gdi::AddDC(dc);
}

BOOL DeleteDC(HDC hdc) {
    std::unique_ptr<gdi::DeviceContext> dc = gdi::DeviceContexts().Remove(hdc);
    if (!dc) return FALSE;
    gdi::Reselect(dc->brush, HBRUSH{});
    gdi::Reselect(dc->pen, HPEN{});
    gdi::Reselect(dc->font, HFONT{});
    gdi::Reselect(dc->bitmap, HBITMAP{});
    gdi::Reselect(dc->palette, HPALETTE{});
    return TRUE;
}

HBRUSH SelectObject(HDC hdc, HBRUSH brush) {
    return gdi::SelectInto<HBRUSH, gdi::BrushObject>(hdc, brush, &gdi::DeviceContext::brush);
}

HPEN SelectObject(HDC hdc, HPEN pen) {
    return gdi::SelectInto<HPEN, gdi::PenObject>(hdc, pen, &gdi::DeviceContext::pen);
}

HFONT SelectObject(HDC hdc, HFONT font) {
    return gdi::SelectInto<HFONT, gdi::FontObject>(hdc, font, &gdi::DeviceContext::font);
}

HBITMAP SelectObject(HDC hdc, HBITMAP bitmap) {
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    gdi::BitmapObject* object = gdi::FindObject<gdi::BitmapObject>(bitmap);
    if (!dc || !dc->memory || !object) return HBITMAP{};
    // A bitmap shows in one memory device context at a time.
    if (bitmap != dc->bitmap && gdi::Objects().Find(HandleCast<HGDIOBJ>(bitmap))->selections > 0 &&
        bitmap != gdi::DefaultBitmap())
        return HBITMAP{};
    dc->surface = &object->pixels;
    dc->clip = {0, 0, object->pixels.Width(), object->pixels.Height()};
    return gdi::Reselect(dc->bitmap, bitmap);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    const gdi::GdiObject* found = gdi::Objects().Find(object);
    if (!found) return HGDIOBJ{};
    return std::visit(
        [&]<class T>(const T&) -> HGDIOBJ {
            if constexpr (std::is_same_v<T, gdi::BrushObject>)
                return HandleCast<HGDIOBJ>(SelectObject(hdc, HandleCast<HBRUSH>(object)));
            else if constexpr (std::is_same_v<T, gdi::PenObject>)
                return HandleCast<HGDIOBJ>(SelectObject(hdc, HandleCast<HPEN>(object)));
            else if constexpr (std::is_same_v<T, gdi::FontObject>)
                return HandleCast<HGDIOBJ>(SelectObject(hdc, HandleCast<HFONT>(object)));
            else if constexpr (std::is_same_v<T, gdi::BitmapObject>)
                return HandleCast<HGDIOBJ>(SelectObject(hdc, HandleCast<HBITMAP>(object)));
            else
                return HGDIOBJ{};
        },
        found->data);
}

namespace {

template <class V>
V SwapAttribute(HDC hdc, V gdi::DeviceContext::*field, V value, V failure) {
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return failure;
    const V previous = dc->*field;
    dc->*field = value;
    return previous;
}

template <class V>
V ReadAttribute(HDC hdc, V gdi::DeviceContext::*field, V failure) {
    const gdi::DeviceContext* dc = gdi::FindDC(hdc);
    return dc ? dc->*field : failure;
}

constexpr COLORREF kInvalidColor = 0x80000000;

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return SwapAttribute(hdc, &gdi::DeviceContext::textColor, color & 0xFFFFFF, kInvalidColor);
}
COLORREF GetTextColor(HDC hdc) {
    return ReadAttribute(hdc, &gdi::DeviceContext::textColor, kInvalidColor);
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return SwapAttribute(hdc, &gdi::DeviceContext::bkColor, color & 0xFFFFFF, kInvalidColor);
}
COLORREF GetBkColor(HDC hdc) {
    return ReadAttribute(hdc, &gdi::DeviceContext::bkColor, kInvalidColor);
}
int SetBkMode(HDC hdc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return SwapAttribute(hdc, &gdi::DeviceContext::bkMode, mode, 0);
}
int GetBkMode(HDC hdc) {
    return ReadAttribute(hdc, &gdi::DeviceContext::bkMode, 0);
}
UINT SetTextAlign(HDC hdc, UINT align) {
    return SwapAttribute(hdc, &gdi::DeviceContext::textAlign, align, UINT{0});
}
UINT GetTextAlign(HDC hdc) {
    return ReadAttribute(hdc, &gdi::DeviceContext::textAlign, UINT{0});
}
