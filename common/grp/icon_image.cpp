/*
 * Produces the 32 x 32, 16-colour icon images a group file carries, taken from an ICO file or from
 * the icon resources of an NE program file, or drawn as a default. IconFromFile picks the reader
 * by the file's first bytes. Both readers choose one directory entry with BestEntry and hand its
 * device-independent bitmap to FromDib. FromDib samples the bitmap to 32 x 32 and writes each
 * pixel through SetPixel, using the nearest palette colour and the AND mask's transparency.
 */
#include "common/grp/icon_image.h"

#include <array>
#include <vector>

#include "common/bytes/little_endian.h"

namespace grp {

namespace {

constexpr int kSize = 32;
constexpr std::size_t kAndRow = 4;   // 32 bits
constexpr std::size_t kXorRow = 16;  // 32 pixels of 4 bits

constexpr std::array<std::uint32_t, 16> kVga = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr std::uint16_t kResourceIcon = 3;
constexpr std::uint16_t kResourceGroupIcon = 14;

using byteorder::Le16;
using byteorder::Le32;

bool Fits(std::span<const std::uint8_t> b, std::size_t at, std::size_t size) {
    return at <= b.size() && size <= b.size() - at;
}

// Picks the palette entry with the least squared RGB distance. On a tie the lower index wins,
// since only a strictly smaller distance replaces the best.
std::uint8_t Nearest(std::uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = static_cast<long>((rgb >> 16) & 0xFF) - ((kVga[i] >> 16) & 0xFF);
        const long dg = static_cast<long>((rgb >> 8) & 0xFF) - ((kVga[i] >> 8) & 0xFF);
        const long db = static_cast<long>(rgb & 0xFF) - (kVga[i] & 0xFF);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

IconImage Blank() {
    IconImage icon;
    // 4 mask bytes and 16 colour bytes per row, all zero, so every pixel starts opaque with colour
    // 0.
    icon.andMask.assign(kAndRow * kSize, 0);
    icon.xorBits.assign(kXorRow * kSize, 0);
    return icon;
}

void SetPixel(IconImage& icon, int x, int y, std::uint8_t colour, bool transparent) {
    // Mask bits run from the high bit. For x = 5, y = 1 that is bit 0x04 of mask byte 4, and the
    // colour is the low nibble of XOR byte 18.
    const std::size_t andAt = static_cast<std::size_t>(y) * kAndRow + x / 8;
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    if (transparent) {
        icon.andMask[andAt] |= bit;
        colour = 0;
    } else {
        icon.andMask[andAt] &= static_cast<std::uint8_t>(~bit);
    }
    std::uint8_t& cell = icon.xorBits[static_cast<std::size_t>(y) * kXorRow + x / 2];
    cell = (x % 2) ? static_cast<std::uint8_t>((cell & 0xF0) | colour)
                   : static_cast<std::uint8_t>((cell & 0x0F) | (colour << 4));
}

// A device-independent icon image (BITMAPINFOHEADER, colour table, XOR bitmap, AND mask, rows
// from the bottom) scaled to 32 x 32 and mapped to the palette.
std::optional<IconImage> FromDib(std::span<const std::uint8_t> b) {
    if (!Fits(b, 0, 40) || Le32(b, 0) < 40) return std::nullopt;
    const std::size_t headerSize = Le32(b, 0);
    const auto width = static_cast<std::int32_t>(Le32(b, 4));
    const auto doubledHeight = static_cast<std::int32_t>(Le32(b, 8));
    const std::uint16_t bits = Le16(b, 14);
    const std::uint32_t compression = Le32(b, 16);
    const std::uint32_t used = Le32(b, 32);
    // The stored height covers the XOR bitmap and the AND mask stacked together, so the image is
    // half of it.
    const std::int32_t height = doubledHeight / 2;
    if (width <= 0 || width > 256 || height <= 0 || height > 256 || compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    // Palette images use the used-colour count or, when it is 0, the full 2^bits table; deeper
    // images have no table.
    const std::size_t colours = bits <= 8 ? (used ? used : (1u << bits)) : 0;
    if (colours > 256) return std::nullopt;
    const std::size_t tableAt = headerSize;
    const std::size_t xorAt = tableAt + colours * 4;
    // Rows are padded to 4 bytes: a 32-pixel 4-bit row is 16 bytes and its mask row 4, and a
    // 20-pixel 1-bit row also rounds up to 4.
    const std::size_t xorRow = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t andRow = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const std::size_t andAt = xorAt + xorRow * static_cast<std::size_t>(height);
    if (!Fits(b, tableAt, colours * 4) || !Fits(b, xorAt, xorRow * height) ||
        !Fits(b, andAt, andRow * height))
        return std::nullopt;
    // Table entries are stored blue, green, red, reserved; this builds 0xRRGGBB.
    const auto colourAt = [&](std::size_t i) {
        const std::size_t at = tableAt + 4 * i;
        return (static_cast<std::uint32_t>(b[at + 2]) << 16) |
               (static_cast<std::uint32_t>(b[at + 1]) << 8) | b[at];
    };
    IconImage icon = Blank();
    for (int y = 0; y < kSize; ++y) {
        // Nearest-neighbour sampling, flipped because DIB rows run bottom up: with height 16, y =
        // 0 reads stored row 15 and y = 31 reads row 0.
        const auto sy = static_cast<std::size_t>(height - 1 - y * height / kSize);
        for (int x = 0; x < kSize; ++x) {
            const auto sx = static_cast<std::size_t>(x * width / kSize);
            const std::size_t row = xorAt + sy * xorRow;
            std::uint32_t rgb = 0;
            switch (bits) {
                case 1:
                    rgb = colourAt((b[row + sx / 8] >> (7 - sx % 8)) & 1);
                    break;
                case 4:
                    rgb = colourAt((b[row + sx / 2] >> ((sx % 2) ? 0 : 4)) & 0xF);
                    break;
                case 8:
                    rgb = colourAt(b[row + sx]);
                    break;
                // 24- and 32-bit pixels are read as blue, green, red; a fourth byte is skipped by
                // the stride.
                default: {
                    const std::size_t at = row + sx * (bits / 8);
                    rgb = (static_cast<std::uint32_t>(b[at + 2]) << 16) |
                          (static_cast<std::uint32_t>(b[at + 1]) << 8) | b[at];
                }
            }
            // A set AND bit marks the pixel transparent, sampled at the same source point as its
            // colour.
            const bool transparent = (b[andAt + sy * andRow + sx / 8] >> (7 - sx % 8)) & 1;
            SetPixel(icon, x, y, Nearest(rgb), transparent);
        }
    }
    return icon;
}

// The entry of an icon directory (ICO file or icon group resource) that suits the group file
// best: 32 x 32 with 16 colours, else 32 x 32, else the first.
std::size_t BestEntry(std::span<const std::uint8_t> b, std::size_t first, std::size_t count,
                      std::size_t entrySize) {
    std::size_t best = 0;
    int bestScore = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = first + i * entrySize;
        // Each entry has width, height and colour count in its first three bytes and the bit count
        // as a word at 6, in both the 16-byte and 14-byte entry forms.
        const bool size32 = b[at] == 32 && b[at + 1] == 32;
        const bool colours16 = b[at + 2] == 16 || Le16(b, at + 6) == 4;
        const int score = (size32 ? 2 : 0) + (colours16 ? 1 : 0);
        // Only a higher score replaces the best, so ties go to the earliest entry and entry 0 wins
        // when none scores.
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::optional<IconImage> FromIconFile(std::span<const std::uint8_t> b, int index) {
    const std::size_t count = Le16(b, 4);
    // Only index 0 is accepted, so the file is treated as a single icon. Entries are 16 bytes each
    // from offset 6, with the image size at +8 and its file offset at +12.
    if (index != 0 || count == 0 || !Fits(b, 6, count * 16)) return std::nullopt;
    const std::size_t at = 6 + BestEntry(b, 6, count, 16) * 16;
    const std::size_t size = Le32(b, at + 8);
    const std::size_t offset = Le32(b, at + 12);
    if (!Fits(b, offset, size)) return std::nullopt;
    return FromDib(b.subspan(offset, size));
}

struct Resource {
    std::uint16_t type = 0;
    std::uint16_t id = 0;  // with the high bit for a number
    std::size_t offset = 0;
    std::size_t size = 0;
};

// The resources of an NE program file, in the order of its resource table.
std::vector<Resource> NeResources(std::span<const std::uint8_t> b) {
    std::vector<Resource> found;
    if (!Fits(b, 0x3C, 4)) return found;
    // The NE header's offset is the double word at 0x3C. The resource table's offset, at NE +
    // 0x24, counts from the NE header.
    const std::size_t ne = Le32(b, 0x3C);
    if (!Fits(b, ne, 0x40) || b[ne] != 'N' || b[ne + 1] != 'E') return found;
    std::size_t at = ne + Le16(b, ne + 0x24);
    if (!Fits(b, at, 2)) return found;
    // The table starts with an alignment shift: offsets and lengths are in units of 2^shift bytes,
    // so with shift 4 a stored offset of 0x20 is byte 0x200.
    const unsigned shift = Le16(b, at);
    if (shift > 16) return found;
    at += 2;
    // Type blocks follow until a type word of 0. Each has an 8-byte header (type, count, four more
    // bytes) followed by count entries of 12 bytes.
    while (Fits(b, at, 2) && Le16(b, at) != 0) {
        if (!Fits(b, at, 8)) return found;
        const std::uint16_t type = Le16(b, at);
        const std::size_t count = Le16(b, at + 2);
        at += 8;
        if (!Fits(b, at, count * 12)) return found;
        for (std::size_t i = 0; i < count; ++i, at += 12) {
            Resource r;
            // Only numeric types (high bit set) are kept, with the bit removed. Named types become
            // 0 and are dropped below, as are resources that run outside the file.
            r.type = (type & 0x8000) ? static_cast<std::uint16_t>(type & 0x7FFF) : 0;
            r.id = Le16(b, at + 6);
            r.offset = static_cast<std::size_t>(Le16(b, at)) << shift;
            r.size = static_cast<std::size_t>(Le16(b, at + 2)) << shift;
            if (r.type != 0 && Fits(b, r.offset, r.size)) found.push_back(r);
        }
    }
    return found;
}

std::optional<IconImage> FromProgramFile(std::span<const std::uint8_t> b, int index) {
    const std::vector<Resource> resources = NeResources(b);
    int seen = 0;
    for (const Resource& group : resources) {
        // Because the || stops early for other types, seen counts group-icon resources only, so
        // index selects the index-th group icon in table order.
        if (group.type != kResourceGroupIcon || seen++ != index) continue;
        const auto dir = b.subspan(group.offset, group.size);
        if (dir.size() < 6) return std::nullopt;
        const std::size_t count = Le16(dir, 4);
        if (count == 0 || !Fits(dir, 6, count * 14)) return std::nullopt;
        const std::size_t entry = 6 + BestEntry(dir, 6, count, 14) * 14;
        // Directory entries hold plain numbers, so the high bit is added to match the ids
        // NeResources stores.
        const auto id = static_cast<std::uint16_t>(Le16(dir, entry + 12) | 0x8000);
        for (const Resource& icon : resources)
            if (icon.type == kResourceIcon && icon.id == id)
                return FromDib(b.subspan(icon.offset, icon.size));
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<IconImage> IconFromFile(std::span<const std::uint8_t> bytes, int index) {
    if (index < 0 || bytes.size() < 6) return std::nullopt;
    // An ICO file starts with a reserved word 0 and type 1; a program file starts with MZ.
    if (Le16(bytes, 0) == 0 && Le16(bytes, 2) == 1) return FromIconFile(bytes, index);
    if (bytes[0] == 'M' && bytes[1] == 'Z') return FromProgramFile(bytes, index);
    return std::nullopt;
}

IconImage DefaultIcon() {
    // A window: black frame, blue caption, white client area with three grey lines of text.
    IconImage icon = Blank();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixels outside a 28 x 24 rectangle are transparent. Inside it, the one-pixel border,
            // rows 5 to 9 and three short rows take their own colours, and the rest is colour 15.
            const bool inside = x >= 2 && x <= 29 && y >= 4 && y <= 27;
            if (!inside) {
                SetPixel(icon, x, y, 0, true);
                continue;
            }
            std::uint8_t colour = 15;
            if (x == 2 || x == 29 || y == 4 || y == 27)
                colour = 0;
            else if (y <= 9)
                colour = 4;
            else if ((y == 14 || y == 18 || y == 22) && x >= 6 && x <= 24)
                colour = 8;
            SetPixel(icon, x, y, colour, false);
        }
    }
    return icon;
}

std::uint32_t PaletteColour(int index) {
    // Only the low four bits of index count, so 17 gives entry 1.
    return kVga[static_cast<std::size_t>(index) & 15];
}

}  // namespace grp
