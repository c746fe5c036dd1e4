/*
 * Keeps the TESSARO icon as a drawing of 32 text rows, one character per pixel, and turns it into
 * colours. IconColour maps each drawing character to an RGB value. IconPixels walks the rows from
 * top to bottom and each row from left to right, giving one COLORREF per character.
 */
#include "installer/resources/tessaro_icon.h"

#include "platform/user/icon.h"

namespace installer::resources {

namespace {

// K black, B dark blue, b blue, W white, G light grey, D dark grey, R red.
constexpr IconImage kTessaro{
    "TESSARO",
    32,
    32,
    {
        "................................", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
        "..KBBBBKGGGGGGGGGGGGGGGGKBBBBK..", "..KBBBBKGGGGGGGGGGDDDDGGKBBBBK..",
        "..KBBBBKGGGGGGGGGGDDDDGGKBBBBK..", "..KBBBBKGGGGGGGGGGDDDDGGKBBBBK..",
        "..KBBBBKGGGGGGGGGGDDDDGGKBBBBK..", "..KBBBBKGGGGGGGGGGGGGGGGKBBBBK..",
        "..KBBBBBKKKKKKKKKKKKKKKKBBBBBK..", "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..",
        "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..", "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBWWRRRRRRRRRRRRRRWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBWWbbbbbbbbbbbbbbWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBWWbbbbbbbbbbWWWWWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBWWbbbbbbbbbbbbbWWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..",
        "..KBBBBWWWWWWWWWWWWWWWWWWBBBBK..", "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..",
        "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..", "................................",
    },
};

}  // namespace

// Returns the one static drawing, so the reference stays valid for the whole program.
const IconImage& TessaroIcon() {
    return kTessaro;
}

// Case matters here: 'B' and 'b' are different blues. Characters outside the seven listed, '.'
// among them, give no colour.
std::optional<COLORREF> IconColour(char c) {
    switch (c) {
        case 'K':
            return RGB(0, 0, 0);
        case 'B':
            return RGB(0, 0, 128);
        case 'b':
            return RGB(0, 0, 255);
        case 'W':
            return RGB(255, 255, 255);
        case 'G':
            return RGB(192, 192, 192);
        case 'D':
            return RGB(128, 128, 128);
        case 'R':
            return RGB(255, 0, 0);
        default:
            return std::nullopt;
    }
}

std::vector<COLORREF> IconPixels(const IconImage& image) {
    std::vector<COLORREF> pixels;
    for (const std::string_view row : image.rows)
        for (const char c : row) pixels.push_back(IconColour(c).value_or(kIconTransparent));
    return pixels;
}

}  // namespace installer::resources
