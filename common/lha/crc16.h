// The CRC-16 that LHA archives carry: reflected polynomial 0xA001, start value 0, no final XOR.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace lha {

using Crc16Lookup = std::array<std::uint16_t, 256>;
// Tables derived from the byte table that fold eight bytes per step (slice 0 is the byte
// table itself); the result is the same as folding byte by byte.
using Crc16Slices = std::array<Crc16Lookup, 8>;

Crc16Lookup BuildCrc16Table();
Crc16Slices BuildCrc16Slices(const Crc16Lookup& table);

// Folds `bytes` into `crc`, one byte per table lookup.
std::uint16_t UpdateCrc16(const Crc16Lookup& table, std::uint16_t crc,
                          std::span<const std::uint8_t> bytes);
// The same, eight bytes at a time.
std::uint16_t UpdateCrc16(const Crc16Slices& slices, std::uint16_t crc,
                          std::span<const std::uint8_t> bytes);

}  // namespace lha
