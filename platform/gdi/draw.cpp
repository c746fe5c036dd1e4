// The drawing calls: text, figures, fills and block transfers.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace {

using gdi::DeviceContext;

// Applies a ternary raster operation: bit i of `code` is the result for pattern, source and
// destination bits (P << 2 | S << 1 | D) = i, taken bitwise over the 24 colour bits.
COLORREF Rop3(BYTE code, COLORREF p, COLORREF s, COLORREF d) {
    COLORREF result = 0;
    for (int i = 0; i < 8; ++i)
        if ((code >> i) & 1) result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return result & 0xFFFFFF;
}

BYTE RopCode(DWORD rop) {
    return static_cast<BYTE>((rop >> 16) & 0xFF);
}
bool UsesPattern(BYTE code) {
    return (code >> 4) != (code & 0x0F);
}
bool UsesSource(BYTE code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}

const gdi::BrushObject* Brush(const DeviceContext& dc) {
    return gdi::FindObject<gdi::BrushObject>(dc.brush);
}

// The pen that draws outlines, or nullptr for none.
const gdi::PenObject* Pen(const DeviceContext& dc) {
    const gdi::PenObject* pen = gdi::FindObject<gdi::PenObject>(dc.pen);
    return pen && pen->style != PS_NULL ? pen : nullptr;
}

void Fill(DeviceContext& dc, const RECT& logical, COLORREF color) {
    const RECT r = gdi::ToSurface(dc, logical);
    if (!r.IsEmpty()) dc.surface->FillRect(r, color);
}

using gdi::Coordinate;

// Texts were counted in 16 bits.
constexpr int kMaxTextLength = 0x7FFF;

const gdi::FontFace& FaceOf(const DeviceContext& dc) {
    return gdi::FaceOf(dc.font);
}

// The metrics of the device context's font: the device's own font, or the selected face.
TEXTMETRIC FontOf(const DeviceContext& dc) {
    if (dc.deviceFont) return *dc.deviceFont;
    const gdi::FontFace& face = FaceOf(dc);
    TEXTMETRIC m{};
    m.tmHeight = static_cast<std::int16_t>(face.height);
    m.tmAscent = static_cast<std::int16_t>(face.ascent);
    m.tmDescent = static_cast<std::int16_t>(face.height - face.ascent);
    m.tmInternalLeading = static_cast<std::int16_t>(face.internalLeading);
    m.tmAveCharWidth = static_cast<std::int16_t>(face.averageWidth);
    m.tmMaxCharWidth = static_cast<std::int16_t>(face.maxWidth);
    m.tmWeight = static_cast<std::int16_t>(face.weight);
    return m;
}

// A device's own font has one cell for every character; a face has each character's advance.
int TextWidth(const DeviceContext& dc, std::string_view text) {
    if (dc.deviceFont) return static_cast<int>(text.size()) * dc.deviceFont->tmAveCharWidth;
    return FaceOf(dc).TextWidth(text);
}

// Runs `rop` over the surface rectangle `r` of `dc`, with `source(x, y)` giving the source pixel
// for a surface position of the destination.
template <class Source>
void Blit(DeviceContext& dc, const RECT& r, BYTE code, Source source) {
    const gdi::BrushObject* brush = Brush(dc);
    const COLORREF pattern = brush && !brush->hollow ? brush->color : RGB(255, 255, 255);
    if (code == RopCode(PATCOPY)) {
        dc.surface->FillRect(r, pattern);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            dc.surface->SetPixel(x, y,
                                 Rop3(code, pattern, source(x, y), dc.surface->GetPixel(x, y)));
}

// The box of a figure given by two corners in any order.
RECT Ordered(int x1, int y1, int x2, int y2) {
    x1 = Coordinate(x1), y1 = Coordinate(y1), x2 = Coordinate(x2), y2 = Coordinate(y2);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool HasPattern(const DeviceContext& dc) {
    const gdi::BrushObject* brush = Brush(dc);
    return brush && !brush->hollow;
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) {
    DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || (!text && count > 0) || count < 0 || count > kMaxTextLength) return FALSE;
    x = Coordinate(x), y = Coordinate(y);
    const std::string_view shown(text, static_cast<std::size_t>(count));
    const TEXTMETRIC font = FontOf(*dc);
    const int width = TextWidth(*dc, shown);
    const UINT align = dc->textAlign;
    if ((align & TA_CENTER) == TA_CENTER)
        x -= width / 2;
    else if (align & TA_RIGHT)
        x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        y -= font.tmAscent;
    else if (align & TA_BOTTOM)
        y -= font.tmHeight;
    const COLORREF background = dc->bkColor;
    dc->surface->DrawText(x + dc->origin.x, y + dc->origin.y, shown, FaceOf(*dc), dc->textColor,
                          dc->bkMode == OPAQUE ? &background : nullptr,
                          gdi::ToSurface(*dc, {x, y, x + width, y + font.tmHeight}));
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, const char* text, int count) {
    const DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || count < 0 || count > kMaxTextLength || (!text && count > 0)) return 0;
    const TEXTMETRIC font = FontOf(*dc);
    const int width = TextWidth(*dc, std::string_view(text, static_cast<std::size_t>(count)));
    return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(font.tmHeight));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    const DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !metrics) return FALSE;
    *metrics = FontOf(*dc);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int x1, int y1, int x2, int y2) {
    DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return FALSE;
    const auto [left, top, right, bottom] = Ordered(x1, y1, x2, y2);
    const gdi::PenObject* pen = Pen(*dc);
    const int w = pen ? pen->width : 0;
    if (HasPattern(*dc)) {
        const RECT inside = pen ? RECT{left + w, top + w, right - w, bottom - w}
                                : RECT{left, top, right - 1, bottom - 1};
        if (!inside.IsEmpty()) Fill(*dc, inside, Brush(*dc)->color);
    }
    if (pen) {
        // The pen lies inside the figure, so the outline never grows past the rectangle.
        Fill(*dc, {left, top, right, std::min(top + w, bottom)}, pen->color);
        Fill(*dc, {left, std::max(bottom - w, top), right, bottom}, pen->color);
        Fill(*dc, {left, top, std::min(left + w, right), bottom}, pen->color);
        Fill(*dc, {std::max(right - w, left), top, right, bottom}, pen->color);
    }
    return TRUE;
}

BOOL Ellipse(HDC hdc, int x1, int y1, int x2, int y2) {
    DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return FALSE;
    auto [left, top, right, bottom] = Ordered(x1, y1, x2, y2);
    const gdi::PenObject* pen = Pen(*dc);
    if (!pen) {
        --right;
        --bottom;
    }
    const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
    if (a <= 0 || b <= 0) return TRUE;
    const double cx = left + a, cy = top + b;
    // A pixel belongs to the ellipse when its centre does; to the outline when it is not also
    // inside the ellipse shrunk by the pen width.
    auto inside = [&](int x, int y, double shrink) {
        const double ra = a - shrink, rb = b - shrink;
        if (ra <= 0 || rb <= 0) return false;
        const double dx = (x + 0.5 - cx) / ra, dy = (y + 0.5 - cy) / rb;
        return dx * dx + dy * dy <= 1.0;
    };
    const bool fill = HasPattern(*dc);
    const COLORREF fillColor = fill ? Brush(*dc)->color : 0;
    const RECT visible = gdi::VisiblePart(*dc, {left, top, right, bottom});
    // The pixels of a row inside an ellipse form one run, so each row is the outline's run with
    // the inner ellipse's run in it: found from the ends, without looking at the pixels between.
    // `from` and `to` bound the search; the run [first, end) is empty when none is inside.
    auto runInside = [&](int y, int from, int to, double shrink) {
        int first = from, end = to;
        while (first < end && !inside(first, y, shrink)) ++first;
        while (end > first && !inside(end - 1, y, shrink)) --end;
        return std::pair{first, end};
    };
    for (int y = visible.top; y < visible.bottom; ++y) {
        const auto [first, end] = runInside(y, visible.left, visible.right, 0);
        if (first >= end) continue;
        if (!pen) {
            if (fill) Fill(*dc, {first, y, end, y + 1}, fillColor);
            continue;
        }
        const auto [innerFirst, innerEnd] = runInside(y, first, end, pen->width);
        if (innerFirst >= innerEnd) {
            Fill(*dc, {first, y, end, y + 1}, pen->color);
            continue;
        }
        Fill(*dc, {first, y, innerFirst, y + 1}, pen->color);
        if (fill) Fill(*dc, {innerFirst, y, innerEnd, y + 1}, fillColor);
        Fill(*dc, {innerEnd, y, end, y + 1}, pen->color);
    }
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !rect) return 0;
    const int value = HandleWord(brush);
    if (value >= 1 && value <= kSysColorCount) {
        Fill(*dc, *rect, GetSysColor(value - 1));
        return 1;
    }
    const gdi::BrushObject* object = gdi::FindObject<gdi::BrushObject>(brush);
    if (!object) return 0;
    if (!object->hollow) Fill(*dc, *rect, object->color);
    return 1;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return FALSE;
    const BYTE code = RopCode(rop);
    if (UsesSource(code)) return FALSE;
    if (UsesPattern(code) && !HasPattern(*dc)) return TRUE;  // a hollow brush paints nothing
    const RECT r = gdi::ToSurface(*dc, Ordered(x, y, Coordinate(0LL + Coordinate(x) + width),
                                               Coordinate(0LL + Coordinate(y) + height)));
    if (!r.IsEmpty()) Blit(*dc, r, code, [](int, int) { return COLORREF{0}; });
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop) {
    const BYTE code = RopCode(rop);
    if (!UsesSource(code)) return PatBlt(dest, x, y, width, height, rop);
    DeviceContext* dc = gdi::FindDC(dest);
    const DeviceContext* src = gdi::FindDC(source);
    if (!dc || !src || width < 0 || height < 0) return FALSE;
    x = Coordinate(x), y = Coordinate(y), width = Coordinate(width), height = Coordinate(height);
    xSource = Coordinate(xSource), ySource = Coordinate(ySource);
    const RECT r = gdi::ToSurface(*dc, {x, y, x + width, y + height});
    if (r.IsEmpty()) return TRUE;
    // Copy the source first: source and destination may be the same surface.
    const int dx = src->origin.x + xSource - (dc->origin.x + x);
    const int dy = src->origin.y + ySource - (dc->origin.y + y);
    std::vector<COLORREF> copy(static_cast<std::size_t>(r.Width()) * r.Height());
    for (int py = r.top; py < r.bottom; ++py)
        for (int px = r.left; px < r.right; ++px)
            copy[static_cast<std::size_t>(py - r.top) * r.Width() + (px - r.left)] =
                src->surface->GetPixel(px + dx, py + dy);
    auto pixel = [&](int px, int py) {
        return copy[static_cast<std::size_t>(py - r.top) * r.Width() + (px - r.left)];
    };
    if (code == RopCode(SRCCOPY)) {
        for (int py = r.top; py < r.bottom; ++py)
            for (int px = r.left; px < r.right; ++px) dc->surface->SetPixel(px, py, pixel(px, py));
        return TRUE;
    }
    Blit(*dc, r, code, pixel);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return 0xFFFFFFFF;
    x = Coordinate(x), y = Coordinate(y);
    const RECT r = gdi::ToSurface(*dc, {x, y, x + 1, y + 1});
    if (r.IsEmpty()) return 0xFFFFFFFF;
    dc->surface->SetPixel(r.left, r.top, color & 0xFFFFFF);
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    const DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return 0xFFFFFFFF;
    x = Coordinate(x), y = Coordinate(y);
    const RECT r = gdi::ToSurface(*dc, {x, y, x + 1, y + 1});
    if (r.IsEmpty()) return 0xFFFFFFFF;
    return dc->surface->GetPixel(r.left, r.top);
}
