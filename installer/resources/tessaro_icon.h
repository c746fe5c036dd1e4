// The program's icon TESSARO: a 32 x 32 picture of an installation disk, as a row-by-row
// drawing in the colours of the VGA palette, for the window class of the main dialog.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

namespace installer::resources {

struct IconImage {
    std::string_view name;
    int width;
    int height;
    // One character per pixel: '.' transparent, the others name a colour (IconColour).
    std::array<std::string_view, 32> rows;
};

const IconImage& TessaroIcon();

// The colour of a drawing character; nothing for '.' (transparent) or an unknown character.
std::optional<COLORREF> IconColour(char c);

// The drawing as icon pixels, row by row: each its colour, kIconTransparent for '.'.
std::vector<COLORREF> IconPixels(const IconImage& image);

}  // namespace installer::resources
