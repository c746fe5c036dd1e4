#include "platform/machine/riff_headers.h"

#include <cstring>

#include "common/bytes/little_endian.h"
#include "platform/machine/file_handles.h"

namespace platform {
namespace {

using byteorder::Le16;
using byteorder::Le32;

bool IsTag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// A chunk: its tag's position and the span of its data, cut at the end of the bytes given (the
// head of a file ends inside a long data chunk).
struct Chunk {
    std::size_t tagAt = 0;
    std::span<const std::uint8_t> data;
    std::uint32_t declaredSize = 0;
};

// Finds the first chunk `tag` among the chunks of `area`; a chunk whose header does not fit ends
// the search.
std::optional<Chunk> FindChunk(std::span<const std::uint8_t> area, const char (&tag)[5]) {
    std::size_t at = 0;
    while (area.size() >= 8 && at <= area.size() - 8) {
        const std::uint32_t size = Le32(area, at + 4);
        const std::size_t available = area.size() - (at + 8);
        const std::size_t taken = size < available ? size : available;
        if (IsTag(area, at, tag)) return Chunk{at, area.subspan(at + 8, taken), size};
        // Chunks are padded to an even size.
        const std::uint64_t next = static_cast<std::uint64_t>(at) + 8 + size + (size & 1);
        if (next > area.size()) break;
        at = static_cast<std::size_t>(next);
    }
    return std::nullopt;
}

// The chunks inside "RIFF" of form `form`.
std::optional<std::span<const std::uint8_t>> RiffBody(std::span<const std::uint8_t> bytes,
                                                      const char (&form)[5]) {
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, form))
        return std::nullopt;
    const std::uint32_t size = Le32(bytes, 4);
    if (size < 4) return std::nullopt;
    const std::size_t available = bytes.size() - 12;
    return bytes.subspan(12, size - 4 < available ? size - 4 : available);
}

}  // namespace

std::uint64_t AviInfo::LengthMs() const {
    return (static_cast<std::uint64_t>(microSecPerFrame) * totalFrames + 999) / 1000;
}

std::optional<AviInfo> ParseAviHeader(std::span<const std::uint8_t> bytes) {
    const auto body = RiffBody(bytes, "AVI ");
    if (!body) return std::nullopt;
    // The header list is the first LIST of the file; skip other lists (there should be none).
    std::span<const std::uint8_t> rest = *body;
    while (true) {
        const auto list = FindChunk(rest, "LIST");
        if (!list || list->data.size() < 4) return std::nullopt;
        if (IsTag(list->data, 0, "hdrl")) {
            const auto avih = FindChunk(list->data.subspan(4), "avih");
            if (!avih || avih->data.size() < 40) return std::nullopt;
            AviInfo info;
            info.microSecPerFrame = Le32(avih->data, 0);
            info.totalFrames = Le32(avih->data, 16);
            info.width = Le32(avih->data, 32);
            info.height = Le32(avih->data, 36);
            if (info.width == 0 || info.height == 0 || info.width > 0x7FFF || info.height > 0x7FFF)
                return std::nullopt;
            return info;
        }
        const std::size_t next = list->tagAt + 8 + list->declaredSize + (list->declaredSize & 1);
        if (next >= rest.size()) return std::nullopt;
        rest = rest.subspan(next);
    }
}

std::uint64_t WaveInfo::LengthMs() const {
    if (avgBytesPerSec == 0) return 0;
    return (static_cast<std::uint64_t>(dataBytes) * 1000 + avgBytesPerSec - 1) / avgBytesPerSec;
}

std::optional<WaveInfo> ParseWaveHeader(std::span<const std::uint8_t> bytes) {
    const auto body = RiffBody(bytes, "WAVE");
    if (!body) return std::nullopt;
    const auto format = FindChunk(*body, "fmt ");
    if (!format || format->data.size() < 14) return std::nullopt;
    WaveInfo info;
    info.formatTag = Le16(format->data, 0);
    info.channels = Le16(format->data, 2);
    info.samplesPerSec = Le32(format->data, 4);
    info.avgBytesPerSec = Le32(format->data, 8);
    if (format->data.size() >= 16) info.bitsPerSample = Le16(format->data, 14);
    if (info.channels == 0 || info.samplesPerSec == 0) return std::nullopt;
    // The data chunk follows the format; its size is known from its header alone.
    if (const auto data = FindChunk(*body, "data")) info.dataBytes = data->declaredSize;
    return info;
}

std::optional<std::vector<std::uint8_t>> ReadFileHead(std::string_view dosPath, std::size_t limit) {
    dos::File file = dos::File::OpenExisting(dosPath, dos::kOpenRead);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(limit);
    std::size_t filled = 0;
    while (filled < limit) {
        const long n = dos::Read(file.handle(), bytes.data() + filled, limit - filled);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace platform
