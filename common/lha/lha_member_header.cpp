#include "common/lha/lha_member_header.h"

#include <algorithm>
#include <ctime>
#include <numeric>
#include <tuple>

#include "common/bytes/little_endian.h"

namespace lha {

namespace {

// Positions shared by all levels.
constexpr std::size_t kMethodPosition = 2;
constexpr std::size_t kPackedSizePosition = 7;
constexpr std::size_t kUnpackedSizePosition = 11;
constexpr std::size_t kTimePosition = 15;
constexpr std::size_t kNameLengthPosition = 21;
constexpr std::size_t kNamePosition = 22;
// Level 2: a 16-bit total length in place of H and the checksum, fixed fields up to 26.
constexpr std::size_t kLevel2CrcPosition = 21;
constexpr std::size_t kLevel2OsPosition = 23;
constexpr std::size_t kLevel2ExtensionPosition = 24;
constexpr std::size_t kLevel2BaseSize = 26;
// LHA for OS-9/68k (OS id 'K') writes in a level-2 header's length field the length of the rest
// of the header, after the field itself: two bytes short of the whole.
constexpr std::uint8_t kOs9On68k = 'K';
constexpr std::size_t kLevel2LengthFieldSize = 2;
// Level 3: 32-bit fields: the word at 0 is 4 (the unit of its sizes), the total header length at
// 24, the size of the first extended header at 28.
constexpr std::size_t kLevel3UnitSize = 4;
constexpr std::size_t kLevel3LengthPosition = 24;
constexpr std::size_t kLevel3ExtensionPosition = 28;
constexpr std::size_t kLevel3BaseSize = 32;

using byteorder::Le16;
using byteorder::Le32;

// A name field ends at its length or, as a C string would, at its first zero byte.
std::string NameFrom(std::span<const std::uint8_t> bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

void DecodeCommonFields(std::span<const std::uint8_t> header, LhaMemberHeader& member) {
    std::copy_n(header.begin() + kMethodPosition, member.Method.size(), member.Method.begin());
    member.PackedSize = Le32(header, kPackedSizePosition);
    member.UnpackedSize = Le32(header, kUnpackedSizePosition);
    member.HeaderLevel = header[kLevelPosition];
}

std::optional<LhaMemberHeader> DecodeLevel0Or1(std::span<const std::uint8_t> header) {
    const std::size_t h = header[0];
    if (header.size() != h + 2) return std::nullopt;
    const unsigned sum = std::accumulate(header.begin() + 2, header.end(), 0u);
    if ((sum & 0xFF) != header[1]) return std::nullopt;

    LhaMemberHeader member;
    DecodeCommonFields(header, member);
    member.Time = Le16(header, kTimePosition);
    member.Date = Le16(header, kTimePosition + 2);
    const std::size_t n = header[kNameLengthPosition];
    if (member.HeaderLevel == 0) {
        // Name, then the CRC; whatever follows is an extension area that nobody needs here.
        if (n + 22 > h) return std::nullopt;
        member.StoredCrc = Le16(header, kNamePosition + n);
    } else {
        // The CRC, the OS id and the first extended size are found from H, not from N.
        if (h < 25 || n > h - 25) return std::nullopt;
        member.StoredCrc = Le16(header, h - 3);
        member.OsId = header[h - 1];
        member.FirstExtendedSize = Le16(header, h);
    }
    member.Name = NameFrom(header.subspan(kNamePosition, n));
    return member;
}

// The extended headers of levels 2 and 3 lie inside the header from `at` on; each one's last
// `sizeWidth` bytes size the next. False when one runs past the header.
bool TakeExtendedHeaders(std::span<const std::uint8_t> header, std::size_t at, std::size_t size,
                         std::size_t sizeWidth, LhaMemberHeader& member) {
    ExtendedNames names;
    while (size != 0) {
        if (size <= sizeWidth || size > header.size() - at) return false;
        names.Take(header.subspan(at, size - sizeWidth));
        const std::size_t end = at + size - sizeWidth;
        const std::size_t next = sizeWidth == 2 ? Le16(header, end) : Le32(header, end);
        at += size;
        size = next;
    }
    names.ApplyTo(member);
    return true;
}

// Levels 2 and 3 share their fields up to the OS id; they differ in the width of the sizes.
void DecodeLevel2Or3Fields(std::span<const std::uint8_t> header, LhaMemberHeader& member) {
    DecodeCommonFields(header, member);
    std::tie(member.Time, member.Date) = UnixTimeToDos(Le32(header, kTimePosition));
    member.StoredCrc = Le16(header, kLevel2CrcPosition);
    member.OsId = header[kLevel2OsPosition];
}

// The whole length of a level-2 header from its first kLevel2PrefixSize bytes.
std::size_t Level2Length(std::span<const std::uint8_t> prefix) {
    const std::size_t field = Le16(prefix, 0);
    return prefix[kLevel2OsPosition] == kOs9On68k ? field + kLevel2LengthFieldSize : field;
}

std::optional<LhaMemberHeader> DecodeLevel2(std::span<const std::uint8_t> header) {
    if (header.size() < kLevel2BaseSize || header.size() != Level2Length(header))
        return std::nullopt;
    LhaMemberHeader member;
    DecodeLevel2Or3Fields(header, member);
    if (!TakeExtendedHeaders(header, kLevel2BaseSize, Le16(header, kLevel2ExtensionPosition), 2,
                             member))
        return std::nullopt;
    return member;
}

std::optional<LhaMemberHeader> DecodeLevel3(std::span<const std::uint8_t> header) {
    if (header.size() < kLevel3BaseSize || Le16(header, 0) != kLevel3UnitSize ||
        header.size() != Le32(header, kLevel3LengthPosition))
        return std::nullopt;
    LhaMemberHeader member;
    DecodeLevel2Or3Fields(header, member);
    if (!TakeExtendedHeaders(header, kLevel3BaseSize, Le32(header, kLevel3ExtensionPosition), 4,
                             member))
        return std::nullopt;
    return member;
}

}  // namespace

char LhaMemberHeader::MethodDigit() const {
    const bool form = Method[0] == '-' && Method[1] == 'l' && Method[2] == 'h' && Method[4] == '-';
    return form ? Method[3] : 0;
}

std::size_t PrefixSize(std::uint8_t level) {
    return level == 2 ? kLevel2PrefixSize : level == 3 ? kLevel3PrefixSize : kHeaderPrefixSize;
}

std::optional<std::size_t> HeaderLength(std::span<const std::uint8_t> prefix) {
    if (prefix.size() < kHeaderPrefixSize || prefix.size() < PrefixSize(prefix[kLevelPosition]))
        return std::nullopt;
    switch (prefix[kLevelPosition]) {
        case 0:
        case 1:
            // H must at least reach the name length at position 21.
            if (prefix[0] < kNameLengthPosition - 1) return std::nullopt;
            return static_cast<std::size_t>(prefix[0]) + 2;
        case 2: {
            const std::size_t total = Level2Length(prefix);
            if (total < kLevel2BaseSize) return std::nullopt;
            return total;
        }
        case 3: {
            const std::size_t total = Le32(prefix, kLevel3LengthPosition);
            if (total < kLevel3BaseSize || total > kMostLevel3HeaderSize) return std::nullopt;
            return total;
        }
        default:
            return std::nullopt;
    }
}

std::optional<LhaMemberHeader> DecodeMemberHeader(std::span<const std::uint8_t> header) {
    if (header.size() < kHeaderPrefixSize) return std::nullopt;
    switch (header[kLevelPosition]) {
        case 0:
        case 1:
            return DecodeLevel0Or1(header);
        case 2:
            return DecodeLevel2(header);
        case 3:
            return DecodeLevel3(header);
        default:
            return std::nullopt;
    }
}

void ExtendedNames::Take(std::span<const std::uint8_t> extension) {
    if (extension.empty()) return;
    const auto data = extension.subspan(1);
    if (extension[0] == kFileNameExtension) {
        fileName_ = NameFrom(data);
    } else if (extension[0] == kDirectoryExtension) {
        // Directories are sent with 0xFF between (and after) their components.
        directory_ = NameFrom(data);
        std::replace(directory_.begin(), directory_.end(), '\xFF', '\\');
        if (!directory_.empty() && directory_.back() != '\\' && directory_.back() != '/') {
            directory_ += '\\';
        }
    }
}

void ExtendedNames::ApplyTo(LhaMemberHeader& member) const {
    if (fileName_) member.Name = *fileName_;
    member.Name.insert(0, directory_);
}

std::pair<std::uint16_t, std::uint16_t> UnixTimeToDos(std::uint32_t unixTime) {
    const std::time_t when = static_cast<std::time_t>(unixTime);
    std::tm local{};
    if (const std::tm* converted = std::localtime(&when)) local = *converted;
    const int year = local.tm_year + 1900;
    if (year < 1980) return {0, (1 << 5) | 1};  // DOS dates begin on 1 January 1980
    if (year > 2107) return {(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};
    const auto time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                                 (local.tm_sec / 2));
    const auto date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                                 local.tm_mday);
    return {time, date};
}

}  // namespace lha
