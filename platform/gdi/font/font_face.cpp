#include "platform/gdi/font/font_face.h"

namespace gdi {

int FontFace::TextWidth(std::string_view ansi) const {
    int width = 0;
    for (char c : ansi) width += CharWidth(c);
    return width;
}

std::size_t FontFace::CharsThatFit(std::string_view ansi, int width) const {
    std::size_t n = 0;
    for (int used = 0; n < ansi.size(); ++n) {
        used += CharWidth(ansi[n]);
        if (used > width) break;
    }
    return n;
}

int FontFace::BaseUnitX() const {
    // The letters' total over 26, halved with rounding: their average width, rounded.
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return (TextWidth(kLetters) / 26 + 1) / 2;
}

}  // namespace gdi
