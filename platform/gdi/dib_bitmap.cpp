// CreateDIBitmap: a bitmap of the display made from a device-independent one.
#include <cstring>
#include <optional>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette_match.h"

namespace {

// The colour table of `info` as colours: RGB quads, or indices into the palette of `dc`.
std::vector<COLORREF> ColorTable(const gdi::DeviceContext* dc, const BITMAPINFO& info, UINT usage) {
    const int count = gdi::DibColorCount(info.bmiHeader);
    std::vector<COLORREF> colors;
    colors.reserve(static_cast<std::size_t>(count));
    if (usage == DIB_PAL_COLORS) {
        const HPALETTE selected = dc && !IsNull(dc->palette)
                                      ? dc->palette
                                      : HandleCast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
        const auto& entries = gdi::FindObject<gdi::PaletteObject>(selected)->entries;
        const auto* indices = reinterpret_cast<const std::uint8_t*>(info.bmiColors);
        for (int i = 0; i < count; ++i) {
            WORD index;
            std::memcpy(&index, indices + 2 * i, sizeof index);
            const PALETTEENTRY e = index < entries.size() ? entries[index] : entries.front();
            colors.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
        }
    } else {
        const RGBQUAD* quads = info.bmiColors;
        for (int i = 0; i < count; ++i)
            colors.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    }
    return colors;
}

// The logical palette a palette device would show the bitmap through, or nullptr.
const gdi::PaletteObject* RealizedPalette(const gdi::DeviceContext* dc) {
    if (!dc || !dc->paletteRealized) return nullptr;
    const gdi::GdiObject* object = gdi::Objects().Find(HandleCast<HGDIOBJ>(dc->palette));
    if (!object || object->stock) return nullptr;
    return std::get_if<gdi::PaletteObject>(&object->data);
}

}  // namespace

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header || !gdi::IsSupportedDib(*header)) return HBITMAP{};
    const gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!IsNull(hdc) && !dc) return HBITMAP{};
    const int width = header->biWidth, height = header->biHeight;
    gdi::GdiObject object;
    auto& bitmap = object.data.emplace<gdi::BitmapObject>(width, height, 24);
    bitmap.pixels.FillRect({0, 0, width, height}, RGB(0, 0, 0));
    if (init & CBM_INIT) {
        if (!bits || (header->biBitCount <= 8 && !info) ||
            (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS))
            return HBITMAP{};
        if (header->biCompression != BI_RGB && header->biSizeImage == 0) return HBITMAP{};
        const std::vector<COLORREF> colors =
            header->biBitCount <= 8 ? ColorTable(dc, *info, usage) : std::vector<COLORREF>{};
        const auto* data = static_cast<const std::uint8_t*>(bits);
        auto pixels = gdi::DecodeDib(*header, colors, {data, gdi::DibDataSize(*header)});
        if (!pixels) return HBITMAP{};
        const gdi::PaletteObject* palette = RealizedPalette(dc);
        std::optional<gdi::PaletteMatcher> matcher;
        if (palette) matcher.emplace(palette->entries);
        std::size_t i = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, ++i)
                bitmap.pixels.SetPixel(x, y,
                                       matcher ? matcher->Nearest((*pixels)[i]) : (*pixels)[i]);
    }
    return HandleCast<HBITMAP>(gdi::AddObject(std::move(object)));
}
