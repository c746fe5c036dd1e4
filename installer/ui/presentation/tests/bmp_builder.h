// BMP files for tests, made in memory: file header or not, 40-byte or 12-byte (core) information
// header, colour tables of 4- or 3-byte entries, pixel data given as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/win_types.h"
#include "platform/machine/tests/riff_builder.h"

namespace installer::ui::presentation::bmp_test {

struct Bmp {
    bool fileHeader = true;
    bool coreHeader = false;
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t clrUsed = 0;
    std::vector<COLORREF> colors;  // the colour table
    std::string gap;               // bytes between colour table and pixels (file header only)
    std::string pixels;

    std::string Bytes() const {
        using riff_test::PutDword;
        using riff_test::PutWord;
        std::string info;
        if (coreHeader) {
            PutDword(info, 12);
            PutWord(info, static_cast<std::uint16_t>(width));
            PutWord(info, static_cast<std::uint16_t>(height));
            PutWord(info, 1);
            PutWord(info, bits);
        } else {
            PutDword(info, 40);
            PutDword(info, static_cast<std::uint32_t>(width));
            PutDword(info, static_cast<std::uint32_t>(height));
            PutWord(info, 1);
            PutWord(info, bits);
            PutDword(info, compression);
            PutDword(info, sizeImage);
            PutDword(info, 2835);
            PutDword(info, 2835);
            PutDword(info, clrUsed);
            PutDword(info, 0);
        }
        for (COLORREF c : colors) {
            info += static_cast<char>(GetBValue(c));
            info += static_cast<char>(GetGValue(c));
            info += static_cast<char>(GetRValue(c));
            if (!coreHeader) info += '\0';
        }
        std::string out;
        if (fileHeader) {
            const std::uint32_t offset = static_cast<std::uint32_t>(14 + info.size() + gap.size());
            out = "BM";
            PutDword(out, static_cast<std::uint32_t>(offset + pixels.size()));
            PutDword(out, 0);
            PutDword(out, offset);
            return out + info + gap + pixels;
        }
        return info + pixels;
    }
};

// Bytes from numbers, for pixel data.
inline std::string Data(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

// Pixel rows, bottom row first and padded to 4 bytes, of a `bits`-per-pixel image whose pixel
// (x, y), y counted from the top, is `index(x, y)`: a palette index for 1, 4 and 8 bits, a
// COLORREF for 24 bits.
template <class F>
std::string Rows(int bits, int width, int height, F index) {
    const int rowBytes = (width * bits + 31) / 32 * 4;
    std::string out;
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            const unsigned v = static_cast<unsigned>(index(x, y));
            if (bits == 24) {
                row[static_cast<std::size_t>(3 * x)] = static_cast<char>(GetBValue(v));
                row[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(GetGValue(v));
                row[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>(GetRValue(v));
            } else {
                const int bit = x * bits;
                const int shift = 8 - bits - bit % 8;
                row[static_cast<std::size_t>(bit / 8)] |= static_cast<char>(v << shift);
            }
        }
        out += row;
    }
    return out;
}

}  // namespace installer::ui::presentation::bmp_test
