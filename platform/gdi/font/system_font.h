// The glyphs of the System font of the virtual display: 8 x 16 pixels per character, indexed by
// Windows-1252 code.
#pragma once

#include <array>
#include <cstdint>

namespace gdi {

// Row r of a glyph is byte r; its most significant bit is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 16>;

extern const std::array<Glyph, 256> kSystemFontGlyphs;

// Rows of the System font above its baseline.
inline constexpr int kSystemFontAscent = 12;

}  // namespace gdi
