// Item pictures from icon files and from the icon resources of NE program files, built here byte
// by byte, and the default picture.
#include "common/grp/icon_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes a little-endian word and grows the buffer when needed, so callers may write past its
// current end. PutDword writes the low word first.
void PutWord(Bytes& b, std::size_t at, unsigned v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

void PutDword(Bytes& b, std::size_t at, std::uint32_t v) {
    PutWord(b, at, v & 0xFFFF);
    PutWord(b, at + 2, v >> 16);
}

// A 32 x 32 icon image with 16 colours: the left half colour `left`, the right half colour
// `right` (RGB), the top row transparent.
Bytes Dib(std::uint32_t left, std::uint32_t right) {
    // The layout is a 40-byte info header, 16 palette entries of 4 bytes, the XOR image (32 rows
    // of 16 bytes, two 4-bit pixels per byte) and the AND mask (32 rows of 4 bytes): 680 bytes in
    // all.
    Bytes b(40 + 16 * 4 + 32 * 16 + 32 * 4, 0);
    PutDword(b, 0, 40);
    PutDword(b, 4, 32);
    // The height of 64 counts the XOR image and the AND mask together. The remaining fields are
    // header size 40, one plane and 4 bits per pixel.
    PutDword(b, 8, 64);
    PutWord(b, 12, 1);
    PutWord(b, 14, 4);
    const auto colour = [&](std::size_t index, std::uint32_t rgb) {
        // Palette entries are stored blue, green, red, then a reserved byte left at 0.
        b[40 + index * 4] = rgb & 0xFF;
        b[40 + index * 4 + 1] = (rgb >> 8) & 0xFF;
        b[40 + index * 4 + 2] = (rgb >> 16) & 0xFF;
    };
    colour(1, left);
    colour(2, right);
    const std::size_t xorAt = 40 + 64;
    for (std::size_t row = 0; row < 32; ++row) {
        // 0x11 sets both pixels of a byte to palette entry 1 (the left colour) and 0x22 to entry
        // 2. Bytes 0 to 7 cover pixels 0 to 15.
        for (std::size_t x = 0; x < 16; ++x) b[xorAt + row * 16 + x] = x < 8 ? 0x11 : 0x22;
    }
    const std::size_t andAt = xorAt + 32 * 16;
    for (std::size_t x = 0; x < 4; ++x) b[andAt + 31 * 4 + x] = 0xFF;  // bottom-up: last = top
    return b;
}

Bytes IcoFile(const Bytes& dib) {
    // The directory is 6 bytes (reserved, type 1, count 1), followed by one 16-byte entry. The
    // entry gives width, height, 16 colours, planes, bit count, the image size and offset 22,
    // where the image starts right after.
    Bytes b(6 + 16, 0);
    PutWord(b, 2, 1);
    PutWord(b, 4, 1);
    b[6] = 32;
    b[7] = 32;
    b[8] = 16;
    PutWord(b, 6 + 4, 1);
    PutWord(b, 6 + 6, 4);
    PutDword(b, 6 + 8, static_cast<std::uint32_t>(dib.size()));
    PutDword(b, 6 + 12, static_cast<std::uint32_t>(b.size()));
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

// An NE program file with two icon groups (ids 1 and 2, each naming one icon), resources
// aligned to 16 bytes as the shift count says.
Bytes NeFile(const Bytes& first, const Bytes& second) {
    Bytes b(0x200, 0);
    b[0] = 'M';
    b[1] = 'Z';
    PutDword(b, 0x3C, 0x40);
    b[0x40] = 'N';
    b[0x41] = 'E';
    // The resource table offset is counted from the NE header: 0x40 + 0x40 = 0x80.
    PutWord(b, 0x40 + 0x24, 0x40);  // resource table at 0x80
    std::size_t at = 0x80;
    // The alignment shift count of 4 makes resource offsets and lengths count in 16-byte units.
    PutWord(b, at, 4);
    at += 2;
    std::size_t dataAt = 0x200;
    std::vector<std::pair<std::size_t, Bytes>> data;
    const auto type = [&](unsigned id, const std::vector<std::pair<unsigned, Bytes>>& entries) {
        // A type entry is 8 bytes: the id with its high bit set for a numeric id, the resource
        // count, and 4 bytes left zero.
        PutWord(b, at, 0x8000 | id);
        PutWord(b, at + 2, static_cast<unsigned>(entries.size()));
        at += 8;
        for (const auto& [resourceId, bytes] : entries) {
            // A resource entry is 12 bytes: offset and length in 16-byte units, a flags word left
            // zero, the id with its high bit set, and 4 zero bytes.
            PutWord(b, at, static_cast<unsigned>(dataAt >> 4));
            PutWord(b, at + 2, static_cast<unsigned>((bytes.size() + 15) >> 4));
            PutWord(b, at + 6, 0x8000 | resourceId);
            at += 12;
            data.emplace_back(dataAt, bytes);
            // For example, a 680-byte image takes 43 units (688 bytes), so the next resource
            // starts 688 bytes further on.
            dataAt += (bytes.size() + 15) / 16 * 16;
        }
    };
    // A group resource has the same 6-byte directory as an icon file. Its 14-byte entry ends in a
    // 2-byte icon resource id where the icon file has a 4-byte offset.
    const auto group = [](unsigned iconId, unsigned bytes) {
        Bytes g(6 + 14, 0);
        PutWord(g, 2, 1);
        PutWord(g, 4, 1);
        g[6] = 32;
        g[7] = 32;
        g[8] = 16;
        PutWord(g, 6 + 6, 4);
        PutDword(g, 6 + 8, bytes);
        PutWord(g, 6 + 12, iconId);
        return g;
    };
    // Groups 1 and 2 name icons 7 and 8. The reader is expected to count groups from 0 in table
    // order, so index 0 gives `first`.
    type(14, {{1, group(7, static_cast<unsigned>(first.size()))},
              {2, group(8, static_cast<unsigned>(second.size()))}});
    type(3, {{7, first}, {8, second}});
    // A zero type id ends the resource table.
    PutWord(b, at, 0);
    b.resize(dataAt, 0);
    for (const auto& [offset, bytes] : data)
        std::copy(bytes.begin(), bytes.end(), b.begin() + offset);
    return b;
}

int PixelIndex(const grp::IconImage& icon, int x, int y) {
    // Reads the result's layout: 4 bits per pixel in one plane, 16 bytes per row, row 0 at the
    // top, and the left pixel of each pair in the high nibble.
    const std::uint8_t cell = icon.xorBits.at(static_cast<std::size_t>(y) * 16 + x / 2);
    return (x % 2) ? (cell & 0x0F) : (cell >> 4);
}

bool Transparent(const grp::IconImage& icon, int x, int y) {
    // The mask has 4 bytes per row with the leftmost pixel in the most significant bit. A set bit
    // means transparent.
    return (icon.andMask.at(static_cast<std::size_t>(y) * 4 + x / 8) >> (7 - x % 8)) & 1;
}

TEST(IconImage, IconFileColoursMapToTheVgaPaletteRowsFromTheTop) {
    const auto icon = grp::IconFromFile(IcoFile(Dib(0xFF0000, 0x000080)), 0);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    EXPECT_EQ(icon->bitsPerPixel, 4);
    EXPECT_EQ(icon->andMask.size(), 128u);
    EXPECT_EQ(icon->xorBits.size(), 512u);
    EXPECT_EQ(grp::PaletteColour(PixelIndex(*icon, 3, 5)), 0xFF0000u);
    EXPECT_EQ(grp::PaletteColour(PixelIndex(*icon, 20, 5)), 0x000080u);
    // The source has palette entry 1 under the transparent top row, yet the result holds index 0
    // there.
    EXPECT_TRUE(Transparent(*icon, 10, 0));
    EXPECT_EQ(PixelIndex(*icon, 10, 0), 0);
    EXPECT_FALSE(Transparent(*icon, 10, 1));
    // An icon file has only picture 0.
    EXPECT_FALSE(grp::IconFromFile(IcoFile(Dib(0xFF0000, 0x000080)), 1));
}

TEST(IconImage, ProgramFileIconGroupsCountFromZero) {
    const Bytes ne = NeFile(Dib(0xFFFF00, 0xFFFF00), Dib(0x00FF00, 0x008080));
    const auto first = grp::IconFromFile(ne, 0);
    const auto second = grp::IconFromFile(ne, 1);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(grp::PaletteColour(PixelIndex(*first, 0, 10)), 0xFFFF00u);
    EXPECT_EQ(grp::PaletteColour(PixelIndex(*second, 0, 10)), 0x00FF00u);
    EXPECT_EQ(grp::PaletteColour(PixelIndex(*second, 31, 10)), 0x008080u);
    EXPECT_FALSE(grp::IconFromFile(ne, 2));
    EXPECT_FALSE(grp::IconFromFile(ne, -1));
}

TEST(IconImage, DamagedOrForeignFilesGiveNoIcon) {
    Bytes ico = IcoFile(Dib(0xFF0000, 0x000080));
    const Bytes cases[] = {
        Bytes{},
        Bytes{'M', 'Z', 0, 0, 0, 0, 0, 0},
        Bytes(ico.begin(), ico.begin() + 200),
        Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h'},
    };
    for (const Bytes& b : cases) EXPECT_FALSE(grp::IconFromFile(b, 0)) << b.size();
    Bytes ne = NeFile(Dib(0, 0), Dib(0, 0));
    // Group 1 sits at 0x200 and group 2 at 0x220, each taking 32 aligned bytes, with the icons
    // from 0x240. Cutting at 0x230 breaks the second group and drops both icons' data.
    ne.resize(0x230);  // the resource data cut off
    EXPECT_FALSE(grp::IconFromFile(ne, 0));
}

TEST(IconImage, DefaultIconHasTransparentCornersAndAFrame) {
    const grp::IconImage icon = grp::DefaultIcon();
    EXPECT_TRUE(Transparent(icon, 0, 0));
    EXPECT_TRUE(Transparent(icon, 31, 31));
    EXPECT_FALSE(Transparent(icon, 16, 16));
    EXPECT_EQ(grp::PaletteColour(PixelIndex(icon, 16, 16)), 0xFFFFFFu);
    // Column 2 lies on the frame, which is black. The centre at 16, 16 is white and opaque.
    EXPECT_EQ(grp::PaletteColour(PixelIndex(icon, 2, 16)), 0x000000u);
}

}  // namespace
