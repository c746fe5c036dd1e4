// How wide a text is in the System font, for the layer's own drawing (frames, menus) where no
// device context is at hand.
#pragma once

#include <string_view>

#include "platform/gdi/display.h"

namespace gdi {

inline int SystemTextWidth(std::string_view ansi) {
    return static_cast<int>(ansi.size()) * kSystemFontWidth;
}

}  // namespace gdi
