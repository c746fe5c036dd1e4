/*
 * Builds the CRC-16 tables LHA uses and folds bytes into a CRC with them. The byte table is built
 * from the reflected polynomial 0xA001. Eight slice tables are derived from it, so one update can
 * take eight bytes per step. The last zero to seven bytes are finished with the byte-at-a-time
 * loop, so both updates give the same result.
 */
#include "common/lha/crc16.h"

namespace lha {

Crc16Lookup BuildCrc16Table() {
    Crc16Lookup table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        unsigned r = i;
        for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? (r >> 1) ^ 0xA001 : r >> 1;
        table[i] = static_cast<std::uint16_t>(r);
    }
    return table;
}

Crc16Slices BuildCrc16Slices(const Crc16Lookup& table) {
    // Slice k folds a byte followed by k zero bytes.
    Crc16Slices slices{};
    slices[0] = table;
    for (std::size_t k = 1; k < slices.size(); ++k) {
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned previous = slices[k - 1][i];
            // Appending one more zero byte: the previous slice's low byte indexes the byte table,
            // and its high byte shifts down.
            slices[k][i] = static_cast<std::uint16_t>((previous >> 8) ^ table[previous & 0xFF]);
        }
    }
    return slices;
}

std::uint16_t UpdateCrc16(const Crc16Lookup& table, std::uint16_t crc,
                          std::span<const std::uint8_t> bytes) {
    unsigned value = crc;
    for (const std::uint8_t b : bytes) value = table[(value ^ b) & 0xFF] ^ (value >> 8);
    return static_cast<std::uint16_t>(value);
}

std::uint16_t UpdateCrc16(const Crc16Slices& slices, std::uint16_t crc,
                          std::span<const std::uint8_t> bytes) {
    unsigned value = crc;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        // The 16-bit register meets the first two bytes; the other six enter unchanged.
        value ^= static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
        // The low byte of value has seven more bytes to pass through, and the high byte six, hence
        // slices 7 and 6.
        value = slices[7][value & 0xFF] ^ slices[6][value >> 8] ^ slices[5][p[2]] ^
                slices[4][p[3]] ^ slices[3][p[4]] ^ slices[2][p[5]] ^ slices[1][p[6]] ^
                slices[0][p[7]];
    }
    // slices[0] is the byte table. When n is 0 this returns value unchanged.
    return UpdateCrc16(slices[0], static_cast<std::uint16_t>(value), std::span(p, n));
}

}  // namespace lha
