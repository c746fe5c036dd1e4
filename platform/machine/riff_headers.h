// The headers of the RIFF files the multimedia stand-ins play: the main header of an AVI file
// (RIFF 'AVI ' / LIST 'hdrl' / 'avih') and the format and data length of a wave file (RIFF 'WAVE'
// / 'fmt ' / 'data'). Pure functions over the first bytes of a file; chunk sizes are checked
// against the bytes given, so a damaged file is refused, never read beyond.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

struct AviInfo {
    std::uint32_t microSecPerFrame = 0;
    std::uint32_t totalFrames = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    // The play time of the whole video in milliseconds (rounded up).
    std::uint64_t LengthMs() const;
};
std::optional<AviInfo> ParseAviHeader(std::span<const std::uint8_t> bytes);

struct WaveInfo {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    std::uint64_t LengthMs() const;
};
std::optional<WaveInfo> ParseWaveHeader(std::span<const std::uint8_t> bytes);

// How many leading bytes of a file the parsers need at most.
inline constexpr std::size_t kRiffHeadBytes = 4096;
// Up to `limit` leading bytes of the machine's file at `dosPath`; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileHead(std::string_view dosPath,
                                                      std::size_t limit = kRiffHeadBytes);

}  // namespace platform
