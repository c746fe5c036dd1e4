/*
 * Creates palettes, selects them into device contexts and realises them into one system palette,
 * which is tracked by serial number in the process GDI state. SelectPalette moves the selection
 * counts from the old palette to the new one and clears the context's realised flag.
 * RealizePalette compares the palette's serial with the last one realised, so realising the same
 * palette again reports 0. Only an actual change calls the handler set with
 * SetPaletteChangedHandler. PaletteMatcher maps a colour to its nearest entry and caches each
 * answer.
 */
#include <algorithm>
#include <cstdint>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette_match.h"
#include "platform/gdi/surface_dc.h"

namespace gdi {
namespace {

// The palette last realised on the display; realising it again changes nothing.
std::uint64_t& RealizedSerial() {
    return ProcessGdiState().realizedSerial;
}

constexpr int kMaxPaletteEntries = 1024;

PaletteChangedHandler& ChangedHandler() {
    return ProcessGdiState().paletteChanged;
}

}  // namespace

PaletteChangedHandler SetPaletteChangedHandler(PaletteChangedHandler handler) {
    // The previous handler is returned so the caller can put it back, as the tests do.
    const PaletteChangedHandler previous = ChangedHandler();
    ChangedHandler() = handler;
    return previous;
}

COLORREF PaletteMatcher::Nearest(COLORREF color) {
    if (entries_.empty()) return color;
    if (auto hit = cache_.find(color); hit != cache_.end()) return hit->second;
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const PALETTEENTRY* best = &entries_.front();
    // Starting at the largest int means the first entry is always taken. The strict `<` below
    // keeps the first of equally distant entries.
    int bestDistance = 0x7FFFFFFF;
    for (const PALETTEENTRY& e : entries_) {
        const int dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
        // For (100, 10, 250) against (96, 0, 192): 16 + 100 + 3364 = 3480.
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &e;
        }
    }
    const COLORREF result = RGB(best->peRed, best->peGreen, best->peBlue);
    cache_.emplace(color, result);
    return result;
}

}  // namespace gdi

HPALETTE CreatePalette(const LOGPALETTE* logPalette) {
    // A null pointer, a version other than 0x300, no entries, or more than kMaxPaletteEntries
    // entries gives a null handle.
    if (!logPalette || logPalette->palVersion != 0x300 || logPalette->palNumEntries == 0 ||
        logPalette->palNumEntries > gdi::kMaxPaletteEntries)
        return HPALETTE{};
    gdi::PaletteObject palette;
    const PALETTEENTRY* entries = logPalette->palPalEntry;
    // Reads palNumEntries entries past the header, so the caller's block must hold that many.
    palette.entries.assign(entries, entries + logPalette->palNumEntries);
    return HandleCast<HPALETTE>(gdi::AddObject({std::move(palette)}));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !gdi::FindObject<gdi::PaletteObject>(palette)) return HPALETTE{};
    // The new palette is counted before the old one is uncounted, so reselecting the same palette
    // leaves its count unchanged.
    if (gdi::GdiObject* object = gdi::Objects().Find(HandleCast<HGDIOBJ>(palette)))
        ++object->selections;
    if (gdi::GdiObject* object = gdi::Objects().Find(HandleCast<HGDIOBJ>(dc->palette)))
        --object->selections;
    HPALETTE previous = dc->palette;
    dc->palette = palette;
    // A newly selected palette must be realised again before colours are mapped through it.
    dc->paletteRealized = false;
    // A device context without a palette of its own has the default one.
    return IsNull(previous) ? HandleCast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)) : previous;
}

UINT RealizePalette(HDC hdc) {
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return 0;
    const gdi::PaletteObject* palette = gdi::FindObject<gdi::PaletteObject>(dc->palette);
    if (!palette) return 0;
    dc->paletteRealized = true;
    if (gdi::GdiObject* object = gdi::Objects().Find(HandleCast<HGDIOBJ>(dc->palette));
        object->stock)
        return 0;  // the static colours are always in the system palette
    // The same serial means this palette is already in the system palette, so nothing is
    // announced.
    if (gdi::RealizedSerial() == palette->serial) return 0;
    gdi::RealizedSerial() = palette->serial;
    // Every entry counts as changed, so a 256-entry palette reports 256.
    const UINT changed = static_cast<UINT>(palette->entries.size());
    if (gdi::PaletteChangedHandler handler = gdi::ChangedHandler()) handler(hdc);
    return changed;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    const gdi::PaletteObject* object = gdi::FindObject<gdi::PaletteObject>(palette);
    if (!object || !entries || start >= object->entries.size()) return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(object->entries.size() - start));
    std::copy_n(object->entries.begin() + start, n, entries);
    return n;
}
