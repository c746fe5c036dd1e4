// A 24-bit Windows bitmap file of one colour, for the main dialog's bitmap layouts.
#pragma once

#include <cstdint>
#include <string>

namespace installer::testing {

// Builds a whole BMP file in memory: a 14-byte file header, a 40-byte info header, then `height`
// rows of BGR pixels.
inline std::string SolidBmp(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Rows are padded to four bytes. For example, width 5 gives 15 bytes, and (15 + 3) / 4 * 4 =
    // 16, so one pad byte.
    const int row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t image = static_cast<std::uint32_t>(row * height);
    std::string file;
    // Values are written little-endian, low byte first.
    const auto u16 = [&](std::uint32_t v) {
        file += static_cast<char>(v & 0xFF);
        file += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    file += "BM";
    // The file size is 54 header bytes plus the image.
    u32(14 + 40 + image);
    u32(0);
    // This is where the pixels start, right after the two headers.
    u32(14 + 40);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));
    u16(1);
    u16(24);
    u32(0);
    u32(image);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // Each row gets `width` pixels written blue, green, red, followed by its padding zeros.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            file += static_cast<char>(b);
            file += static_cast<char>(g);
            file += static_cast<char>(r);
        }
        file.append(static_cast<std::size_t>(row - width * 3), '\0');
    }
    return file;
}

}  // namespace installer::testing
