/*
 * Adds members to an LHA archive one at a time. Each member's data is packed with CompressLh5, and
 * the member is stored instead when the caller asks for that, the data is empty, or packing saves
 * nothing. Its method, sizes and CRC are set, its header is encoded at the writer's level, and
 * header and body go to the sink. Finish then writes the lone zero end byte.
 */
#include "common/lha/archive_writer.h"

#include <limits>
#include <vector>

namespace lha {

namespace {

constexpr std::array<char, 5> kStored{'-', 'l', 'h', '0', '-'};
constexpr std::array<char, 5> kLh5{'-', 'l', 'h', '5', '-'};

}  // namespace

AddResult ArchiveWriter::Add(NewMember member, std::span<const std::uint8_t> data, bool compress) {
    // Sizes are 32-bit; LHA for DOS reads them as signed numbers, so stay below 2 GiB.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return AddResult::TooLarge;
    }
    std::vector<std::uint8_t> packed;
    if (compress && !data.empty()) packed = CompressLh5(data, settings_);
    // A tie counts as no gain: 100 bytes that pack to 100 or more are stored.
    const bool stored = !compress || data.empty() || packed.size() >= data.size();
    member.method = stored ? kStored : kLh5;
    member.unpackedSize = static_cast<std::uint32_t>(data.size());
    member.packedSize = static_cast<std::uint32_t>(stored ? data.size() : packed.size());
    member.crc = Crc16(0, data.data(), data.size());

    const auto header = EncodeMemberHeader(member, level_);
    if (!header) return AddResult::NameTooLong;
    const std::span<const std::uint8_t> body =
        stored ? data : std::span<const std::uint8_t>(packed);
    if (!sink_.Write(*header) || !sink_.Write(body)) return AddResult::WriteFailed;
    // Only reached once both writes succeed, so a failed Add leaves LastMember as it was.
    last_ = member;
    return AddResult::Added;
}

bool ArchiveWriter::Finish() {
    const std::uint8_t end = 0;
    return sink_.Write(std::span<const std::uint8_t>(&end, 1));
}

}  // namespace lha
