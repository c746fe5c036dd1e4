/*
 * Builds a GDI palette from a bitmap's information block. It copies the block's colour table or,
 * for a 24-bit bitmap without a table, fills in a fixed 256-entry palette.
 */
#include "installer/ui/presentation/dib_palette.h"

#include "installer/ui/presentation/dib_reader.h"
#include "platform/gdi/gdi.h"
#include "platform/user/global_memory.h"

namespace installer::ui::presentation {

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr int kFixedPaletteSize = 256;

}  // namespace

PALETTEENTRY FixedPaletteEntry(int index) {
    // Red steps with every entry, green every 8 entries, blue every 64: index 77 gives red 160,
    // green 32 and blue 64.
    return PALETTEENTRY{static_cast<BYTE>(32 * (index % 8)),
                        static_cast<BYTE>(32 * ((index / 8) % 8)),
                        static_cast<BYTE>(64 * (index / 64)), 0};
}

HPALETTE MakeDibPalette(const BITMAPINFOHEADER* header) {
    if (!header || header->biSize != kInfoHeaderSize) return HPALETTE{};
    const DWORD colors = header->biClrUsed;
    int entries = 0;
    // A table longer than 256 entries gives no palette, and so does a bitmap without a table at
    // any depth but 24 bits.
    if (colors > 0 && colors <= 256)
        entries = static_cast<int>(colors);
    else if (colors == 0 && header->biBitCount == 24)
        entries = kFixedPaletteSize;
    else
        return HPALETTE{};

    const UINT bytes = static_cast<UINT>(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
    const HLOCAL block = LocalAlloc(LHND, bytes);
    if (IsNull(block)) return HPALETTE{};
    auto* palette = static_cast<LOGPALETTE*>(LocalLock(block));
    palette->palVersion = kPaletteVersion;
    palette->palNumEntries = static_cast<WORD>(entries);
    // The colour table starts right after the 40-byte header.
    const auto* table =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) + kInfoHeaderSize);
    PALETTEENTRY* out = palette->palPalEntry;
    for (int i = 0; i < entries; ++i) {
        out[i] = colors > 0 ? PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0}
                            : FixedPaletteEntry(i);
    }
    const HPALETTE result = CreatePalette(palette);
    // The block only serves the CreatePalette call and is freed whether or not that call
    // succeeded.
    LocalUnlock(block);
    LocalFree(block);
    return result;
}

}  // namespace installer::ui::presentation
