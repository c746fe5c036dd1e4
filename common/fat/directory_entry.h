// The 32-byte entries of a FAT directory: 8.3 names as stored, attributes, the DOS time and
// date words of the last write, the first cluster and the size. Long-name entries (attribute
// 0Fh) are told apart so that readers pass over them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fat {

inline constexpr std::uint8_t kAttrReadOnly = 0x01;
inline constexpr std::uint8_t kAttrHidden = 0x02;
inline constexpr std::uint8_t kAttrSystem = 0x04;
inline constexpr std::uint8_t kAttrVolume = 0x08;
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;
inline constexpr std::uint8_t kAttrLongName = 0x0F;

using ShortName = std::array<std::uint8_t, 11>;  // 8 + 3 bytes, padded with blanks

struct DirectoryEntry {
    ShortName name{};
    std::uint8_t attributes = 0;
    std::uint16_t time = 0;  // hours * 2048 + minutes * 32 + seconds / 2
    std::uint16_t date = 0;  // (year - 1980) * 512 + month * 32 + day
    std::uint16_t firstCluster = 0;
    std::uint32_t size = 0;

    bool IsDirectory() const { return (attributes & kAttrDirectory) != 0; }
    bool IsVolumeLabel() const { return (attributes & kAttrVolume) != 0; }
};

enum class SlotKind {
    kEnd,       // first byte 0: no entries follow
    kDeleted,   // first byte E5h
    kLongName,  // a piece of a long name
    kEntry,
};

// What the 32 bytes of a directory slot hold.
SlotKind ClassifySlot(std::span<const std::uint8_t, 32> slot);
DirectoryEntry DecodeDirectoryEntry(std::span<const std::uint8_t, 32> slot);
std::array<std::uint8_t, 32> EncodeDirectoryEntry(const DirectoryEntry& entry);

// "NAME.EXT" from a stored name: blanks at the end of each part dropped, the dot only when
// there is an extension, a first byte 05h given back as E5h (the byte it stands for). The bytes
// are those of the disk (the OEM code page).
std::string DisplayName(const ShortName& name);
// A volume label as DIR shows it: the eleven bytes without the blanks at the end.
std::string LabelText(const ShortName& name);
// True when the stored name is one DOS can use: "." or "..", or a name part that does not
// begin with a blank, and name and extension without control characters or any of
// " * + , . / : ; < = > ? [ \ ] | (a first byte 05h stands for E5h and counts as a letter).
// Any other name is damage: read as a name it could lead out of its directory.
bool IsValidShortName(const ShortName& name);
// The stored form of "NAME.EXT" (or "." and ".."): nothing when a part is too long or empty,
// or the name holds a second dot. Letters are taken as they are; callers pass capitals.
std::optional<ShortName> StoredName(std::string_view name);

}  // namespace fat
