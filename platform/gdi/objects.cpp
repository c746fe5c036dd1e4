/*
 * Keeps every GDI object of the process in one handle table in the process GDI state, and builds
 * the brush, pen and bitmap API calls on it. AddObject gives each palette a fresh serial before
 * the table takes ownership. The stock objects are created on the first GetStockObject or
 * DefaultBitmap call, cached in the process state and flagged stock, so DeleteObject refuses them.
 * DeleteObject also refuses any object whose selections count is above zero. GetObject copies a
 * logical description of an object, cut to the caller's buffer size.
 */
#include "platform/gdi/objects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"

namespace gdi {
namespace {

// The static colours of a palette device: the 16 VGA colours and four more.
constexpr std::array<std::array<BYTE, 3>, 20> kDefaultPalette = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// Wraps any alternative of the object variant in a GdiObject flagged stock; DeleteObject returns
// FALSE for these, so the shared stock handles stay valid.
GdiObject StockObject(auto data) {
    GdiObject object{std::move(data)};
    object.stock = true;
    return object;
}

// Stores each handle at its stock-object index, so GetStockObject can return an entry by plain
// indexing.
StockObjectSet MakeStock() {
    StockObjectSet stock;
    auto brush = [&](int index, COLORREF color, bool hollow = false) {
        stock.objects[index] = AddObject(StockObject(BrushObject{color, hollow}));
    };
    auto pen = [&](int index, int style, COLORREF color) {
        stock.objects[index] = AddObject(StockObject(PenObject{style, 1, color}));
    };
    brush(WHITE_BRUSH, RGB(255, 255, 255));
    brush(LTGRAY_BRUSH, RGB(192, 192, 192));
    brush(GRAY_BRUSH, RGB(128, 128, 128));
    brush(DKGRAY_BRUSH, RGB(64, 64, 64));
    brush(BLACK_BRUSH, RGB(0, 0, 0));
    // The null brush is the only hollow stock brush.
    brush(NULL_BRUSH, 0, true);
    pen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
    pen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
    pen(NULL_PEN, PS_NULL, 0);
    // The six stock fonts are separate handles, each holding a default FontObject, so all of them
    // draw with the same face.
    for (int font : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                     DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT})
        stock.objects[font] = AddObject(StockObject(FontObject{}));
    PaletteObject palette;
    for (const auto& c : kDefaultPalette) palette.entries.push_back({c[0], c[1], c[2], 0});
    // AddObject gives the default palette a serial like any other; RealizePalette checks the stock
    // flag before the serial, so realising it reports no change.
    stock.objects[DEFAULT_PALETTE] = AddObject(StockObject(std::move(palette)));
    GdiObject bitmap = StockObject(ReservedObject{});
    bitmap.data.emplace<BitmapObject>(1, 1, 1);
    stock.defaultBitmap = HandleCast<HBITMAP>(AddObject(std::move(bitmap)));
    return stock;
}

// The set is built once per process state and cached, so every caller gets the same handles.
const StockObjectSet& StockObjects() {
    std::optional<StockObjectSet>& stock = ProcessGdiState().stock;
    if (!stock) stock = MakeStock();
    return *stock;
}

}  // namespace

HandleTable<HGDIOBJ, GdiObject>& Objects() {
    return ProcessGdiState().objects;
}

HGDIOBJ AddObject(GdiObject object) {
    if (auto* palette = std::get_if<PaletteObject>(&object.data)) {
        // Pre-increment: the first palette gets serial 1. Two palettes created with the same
        // entries still get different serials.
        palette->serial = ++ProcessGdiState().paletteSerial;
    }
    return Objects().Add(std::make_unique<GdiObject>(std::move(object)));
}

HBITMAP DefaultBitmap() {
    return StockObjects().defaultBitmap;
}

}  // namespace gdi

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index >= gdi::kStockCount) return HGDIOBJ{};
    return gdi::StockObjects().objects[static_cast<std::size_t>(index)];
}

HBRUSH CreateSolidBrush(COLORREF color) {
    // Masking drops the top byte, so 0x02FF0000 is stored as 0xFF0000.
    return HandleCast<HBRUSH>(gdi::AddObject({gdi::BrushObject{color & 0xFFFFFF, false}}));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
    // Brush styles other than solid and null are refused with a null handle.
    if (!logBrush || (logBrush->lbStyle != BS_SOLID && logBrush->lbStyle != BS_NULL))
        return HBRUSH{};
    return HandleCast<HBRUSH>(gdi::AddObject(
        {gdi::BrushObject{logBrush->lbColor & 0xFFFFFF, logBrush->lbStyle == BS_NULL}}));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0) return HPEN{};
    // A width of 0 is stored as 1.
    return HandleCast<HPEN>(
        gdi::AddObject({gdi::PenObject{style, width == 0 ? 1 : width, color & 0xFFFFFF}}));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // 0x7FFF is the largest size that fits the 16-bit width and height fields that GetObject
    // writes.
    if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) return HBITMAP{};
    gdi::GdiObject object;
    auto& bitmap = object.data.emplace<gdi::BitmapObject>(width, height, 24);
    // The surface starts white, so it is filled black to give a new compatible bitmap black
    // pixels.
    bitmap.pixels.FillRect({0, 0, width, height}, RGB(0, 0, 0));
    return HandleCast<HBITMAP>(gdi::AddObject(std::move(object)));
}

BOOL DeleteObject(HGDIOBJ handle) {
    gdi::GdiObject* object = gdi::Objects().Find(handle);
    if (!object || object->stock || object->selections > 0) return FALSE;
    gdi::Objects().Remove(handle);
    return TRUE;
}

int GetObject(HGDIOBJ handle, int size, void* buffer) {
    const gdi::GdiObject* object = gdi::Objects().Find(handle);
    if (!object || size <= 0 || !buffer) return 0;
    auto copy = [&](const auto& value) {
        // Copies at most `size` bytes and returns that count. A 4-byte buffer given a BITMAP gets
        // only its first 4 bytes, and the call returns 4.
        const int n = std::min<int>(size, sizeof value);
        std::memcpy(buffer, &value, static_cast<std::size_t>(n));
        return n;
    };
    if (const auto* bitmap = std::get_if<gdi::BitmapObject>(&object->data)) {
        BITMAP b{};
        b.bmWidth = static_cast<std::int16_t>(bitmap->pixels.Width());
        b.bmHeight = static_cast<std::int16_t>(bitmap->pixels.Height());
        b.bmWidthBytes =
            static_cast<std::int16_t>((b.bmWidth * bitmap->bitsPerPixel + 15) / 16 * 2);
        b.bmPlanes = 1;
        b.bmBitsPixel = static_cast<std::uint8_t>(bitmap->bitsPerPixel);
        return copy(b);
    }
    if (const auto* brush = std::get_if<gdi::BrushObject>(&object->data))
        return copy(LOGBRUSH{brush->hollow ? BS_NULL : BS_SOLID, brush->color, 0});
    if (const auto* pen = std::get_if<gdi::PenObject>(&object->data))
        return copy(LOGPEN{static_cast<UINT>(pen->style), {pen->width, 0}, pen->color});
    if (const auto* palette = std::get_if<gdi::PaletteObject>(&object->data))
        return copy(static_cast<WORD>(palette->entries.size()));
    // Fonts and reserved objects copy nothing.
    return 0;
}
