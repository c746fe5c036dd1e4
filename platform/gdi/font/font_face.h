// The bitmap faces of the virtual display: a proportional bold System font with the metrics of
// the original's, and the faces that dialog templates name ("Helv" 8, "Courier" 10). Every face
// covers the 256 Windows-1252 codes; its glyph tables are generated (face_tables.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gdi {

// Rows of the tallest cell.
inline constexpr int kMaxCellHeight = 16;

// One character: how far the pen moves, and its picture. Row r of the cell is rows[r]; bit 15 is
// the pixel `left` columns right of the pen position (left may be negative: a tail reaching
// back under the previous character).
struct FaceGlyph {
    std::uint8_t advance;
    std::int8_t left;
    std::array<std::uint16_t, kMaxCellHeight> rows;
};

struct FontFace {
    std::string_view name;
    int pointSize;
    int height;  // rows of the cell
    int ascent;  // rows above the baseline
    int internalLeading;
    int averageWidth;
    int maxWidth;
    int weight;
    bool fixedPitch;
    const std::array<FaceGlyph, 256>& glyphs;

    const FaceGlyph& Glyph(char c) const { return glyphs[static_cast<unsigned char>(c)]; }
    int CharWidth(char c) const { return Glyph(c).advance; }
    // How wide the text is: the advances added up.
    int TextWidth(std::string_view ansi) const;
    // How many characters of the text fit into `width` pixels from its start.
    std::size_t CharsThatFit(std::string_view ansi, int width) const;
    // The dialog base units of the face: horizontally the average width of the 52 letters,
    // rounded; vertically the cell's height.
    int BaseUnitX() const;
    int BaseUnitY() const { return height; }
};

extern const FontFace kSystemFace;
extern const FontFace kHelvFace;
extern const FontFace kCourierFace;

}  // namespace gdi
