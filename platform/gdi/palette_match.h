// How a palette device shows a colour: as the nearest entry of the realised palette. Internal to
// the drawing layer.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace gdi {

class PaletteMatcher {
  public:
    explicit PaletteMatcher(const std::vector<PALETTEENTRY>& entries) : entries_(entries) {}

    // The entry closest to `color` (squared distance in RGB; the first of equals wins), or
    // `color` itself when the palette is empty.
    COLORREF Nearest(COLORREF color);

  private:
    const std::vector<PALETTEENTRY>& entries_;
    std::unordered_map<COLORREF, COLORREF> cache_;  // images repeat their colours
};

}  // namespace gdi
