// The member header of an LHA archive, decoded from its raw bytes. Levels 0, 1, 2 and 3 are
// read with their own layouts; the fields are the same whatever the level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lha {

struct LhaMemberHeader {
    std::uint8_t HeaderLevel = 1;
    std::array<char, 5> Method{};  // "-lh5-"
    std::uint32_t PackedSize = 0;  // level 1: the extended headers included
    std::uint32_t UnpackedSize = 0;
    std::uint16_t Time = 0;  // DOS words, as the member carries them
    std::uint16_t Date = 0;
    std::uint16_t StoredCrc = 0;
    std::uint8_t OsId = 0;
    std::string Name;  // with a directory part, DOS separators where the archive gave them
    // Level 1: the size of the first extended header, still to be read from the archive.
    std::uint16_t FirstExtendedSize = 0;

    std::string_view MethodText() const { return {Method.data(), Method.size()}; }
    // The method digit when the id has the form "-lh?-", else 0.
    char MethodDigit() const;
};

// The number of bytes from the start of a header that tell its level and length; level 2 needs
// its OS id too (see HeaderLength), level 3 keeps its length in 32 bits further on, so their
// prefixes are longer.
inline constexpr std::size_t kHeaderPrefixSize = 22;
inline constexpr std::size_t kLevel2PrefixSize = 24;
inline constexpr std::size_t kLevel3PrefixSize = 28;
inline constexpr std::size_t kLevelPosition = 20;
// The prefix HeaderLength needs for a header of the level given at kLevelPosition.
std::size_t PrefixSize(std::uint8_t level);
// The longest level-3 header taken: far beyond any real one, short of a length that would make
// the reader take the archive for its header.
inline constexpr std::size_t kMostLevel3HeaderSize = 65536;

// The length of the whole header (base and, for levels 2 and 3, its extended headers) from its
// first PrefixSize() bytes, or nothing when the prefix is no header the reader accepts.
std::optional<std::size_t> HeaderLength(std::span<const std::uint8_t> prefix);

// Decodes a complete header of HeaderLength() bytes. Nothing when the checksum is wrong or a
// field lies outside the header.
std::optional<LhaMemberHeader> DecodeMemberHeader(std::span<const std::uint8_t> header);

// Extended headers that carry names (level 1 and 2 alike).
inline constexpr std::uint8_t kFileNameExtension = 0x01;
inline constexpr std::uint8_t kDirectoryExtension = 0x02;

// The names a member's extended headers carry: a file name replaces the base header's name, a
// directory is put in front of it (its 0xFF separators become backslashes).
class ExtendedNames {
  public:
    // One extended header: its type byte, then its data (without the next-size field).
    void Take(std::span<const std::uint8_t> extension);
    void ApplyTo(LhaMemberHeader& member) const;

  private:
    std::string directory_;
    std::optional<std::string> fileName_;
};

// A Unix time stamp (seconds since 1970, UTC) as DOS time and date words of local time.
std::pair<std::uint16_t, std::uint16_t> UnixTimeToDos(std::uint32_t unixTime);

}  // namespace lha
