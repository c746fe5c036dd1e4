/*
 * Builds the 256-entry lookup for the reflected CRC-16 and folds bytes into a running value with
 * one table step per byte; build the table once and pass it to every update.
 */
#include "installer/archive/crc16.h"

namespace archive {

Crc16Lookup BuildCrc16Table() {
    Crc16Lookup table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        unsigned r = i;
        for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? (r >> 1) ^ 0xA001 : r >> 1;
        table[i] = static_cast<std::uint16_t>(r);
    }
    return table;
}

std::uint16_t UpdateCrc16(const Crc16Lookup& table, std::uint16_t crc,
                          std::span<const std::uint8_t> bytes) {
    unsigned value = crc;
    for (const std::uint8_t b : bytes) value = table[(value ^ b) & 0xFF] ^ (value >> 8);
    return static_cast<std::uint16_t>(value);
}

}  // namespace archive
