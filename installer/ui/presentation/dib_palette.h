// The logical palette of a bitmap: its colour table, or for a 24-bit bitmap without table a
// fixed palette of 8 reds x 8 greens x 4 blues.
#pragma once

#include "platform/base/handles.h"
#include "platform/gdi/gdi_types.h"

namespace installer::ui::presentation {

// The colour of entry `index` (0 to 255) of the fixed palette for 24-bit bitmaps.
PALETTEENTRY FixedPaletteEntry(int index);
// Makes the palette from a 40-byte header followed by its colour table (biClrUsed entries, as
// ReadDibInfo leaves it). Null when the header has another size, or has no colour table and is
// not of 24 bits per pixel.
HPALETTE MakeDibPalette(const BITMAPINFOHEADER* header);

}  // namespace installer::ui::presentation
