// Little-endian fields of on-disk FAT structures, read and written in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fat {

// Low byte first: bytes 34h 12h read as 1234h. The caller keeps at + 1 inside the span.
inline std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Reads two 16-bit halves, the lower one first, so bytes at to at + 3 are used.
inline std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(Get16(bytes, at)) |
           (static_cast<std::uint32_t>(Get16(bytes, at + 2)) << 16);
}

// Writes the low byte first, the reverse of Get16.
inline void Put16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The low half goes at at and the high half at at + 2.
inline void Put32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace fat
