// Item pictures for group files, taken where Windows takes them: an icon file (.ICO), the icon
// resources of a Windows program file (the NE format), or our own default picture. Each comes out
// in the group file's form: 32 x 32 pixels, 16 colours of the VGA palette in one plane.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "common/grp/group_file.h"

namespace grp {

// The picture number `index` of an icon file (an .ICO holds one icon: index 0) or of a program
// file (its icon groups in resource order); nothing when the bytes are neither or have no such
// icon, or the icon's data are damaged.
std::optional<IconImage> IconFromFile(std::span<const std::uint8_t> bytes, int index);

// The picture of an item whose files give none.
IconImage DefaultIcon();

// The RGB colour (0xRRGGBB) of palette entry `index` (0 to 15) of the group file's pictures.
std::uint32_t PaletteColour(int index);

}  // namespace grp
