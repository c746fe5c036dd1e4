// How wide a text is in the System font, for the layer's own drawing (captions, menus) where no
// device context is at hand.
#pragma once

#include <string_view>

#include "platform/gdi/font/font_face.h"

namespace gdi {

inline int SystemTextWidth(std::string_view ansi) {
    return kSystemFace.TextWidth(ansi);
}

}  // namespace gdi
