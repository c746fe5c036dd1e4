// The CRC-16 that LHA archives carry: reflected polynomial 0xA001, start value 0, no final XOR.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace archive {

using Crc16Lookup = std::array<std::uint16_t, 256>;

Crc16Lookup BuildCrc16Table();

// Folds `bytes` into `crc`.
std::uint16_t UpdateCrc16(const Crc16Lookup& table, std::uint16_t crc,
                          std::span<const std::uint8_t> bytes);

}  // namespace archive
