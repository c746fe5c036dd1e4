// Member headers as an archiver writes them, at header level 0, 1 or 2.
//
// Level 0 keeps the whole path in the name field (DOS separators). Level 1 keeps the file name
// in the base header and the folders in a directory extended header, which the packed size
// counts. Level 2 keeps both in extended headers, with a header CRC, and a Unix time stamp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lha {

enum class HeaderLevel : std::uint8_t { Level0 = 0, Level1 = 1, Level2 = 2 };

// The operating-system id of the archives we write: MS-DOS, whose names and attributes they carry.
inline constexpr std::uint8_t kMsDosOsId = 'M';
// The attribute LHA gives a plain file: archive.
inline constexpr std::uint8_t kArchiveAttribute = 0x20;

struct NewMember {
    std::array<char, 5> method{'-', 'l', 'h', '5', '-'};
    std::uint32_t packedSize = 0;  // the packed data alone
    std::uint32_t unpackedSize = 0;
    std::uint16_t crc = 0;
    std::uint16_t dosTime = 0;  // levels 0 and 1
    std::uint16_t dosDate = 0;
    std::uint32_t unixTime = 0;  // level 2
    std::uint8_t attribute = kArchiveAttribute;
    std::vector<std::string> folders;  // outermost first
    std::string fileName;
};

// The member's header bytes, or nothing when the names do not fit the level's fields (a level 0
// or 1 name field holds 255 bytes at most; the header as a whole must fit its size field).
std::optional<std::vector<std::uint8_t>> EncodeMemberHeader(const NewMember& member,
                                                            HeaderLevel level);

// The CRC-16 of LHA archives over `bytes`, continuing from `crc`.
std::uint16_t Crc16(std::uint16_t crc, const std::uint8_t* bytes, std::size_t count);

}  // namespace lha
