// Little-endian fields in byte buffers, as every file format of the kit stores them (LHA headers,
// installation volumes, RIFF chunks, DIB headers). Header-only and free of platform includes, so
// that format code and the platform alike may use it (cmake/layers.txt: shared by every folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace byteorder {

inline std::uint16_t Le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(Le16(bytes, at)) |
           (static_cast<std::uint32_t>(Le16(bytes, at + 2)) << 16);
}

inline void PutLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace byteorder
