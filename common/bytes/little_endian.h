// Little-endian fields in byte buffers, as every file format of the kit stores them (LHA headers,
// installation volumes, FAT images, group files and icons, RIFF chunks, DIB headers). Header-only
// and free of platform includes, so that format code and the platform alike may use it
// (cmake/layers.txt: shared by every folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

inline void PutLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    PutLe16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    PutLe16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// Appends the field to a buffer being built (headers, group files).
inline void AppendLe16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    AppendLe16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendLe16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace byteorder
