// Windows 3.1 Program Manager group files (.GRP): the group with its items as records, and the
// translation to and from the file's bytes. The file starts with the signature PMCC and a
// checksum; the group header, the item records, their texts and icon images follow, all reached
// through 16-bit offsets, and the tag data (working directories ...) close the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/result/result.h"

namespace grp {

// The picture the Program Manager draws for an item, as the group file carries it: a resource
// header, then the AND mask and the XOR bitmap, rows from the top, each padded to 16 bits.
struct IconImage {
    std::uint16_t hotSpotX = 0;
    std::uint16_t hotSpotY = 0;
    std::uint16_t width = 32;
    std::uint16_t height = 32;
    std::uint16_t bytesPerRow = 16;  // of the XOR bitmap
    std::uint8_t planes = 1;
    std::uint8_t bitsPerPixel = 4;
    std::vector<std::uint8_t> andMask;
    std::vector<std::uint8_t> xorBits;

    bool operator==(const IconImage&) const = default;
};

// The size of the icon's resource header in the file (cbResource).
inline constexpr std::size_t kIconHeaderSize = 12;

struct Item {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t iconIndex = 0;
    IconImage icon;
    std::string title;
    std::string command;
    std::string iconPath;
    std::string workingDirectory;  // empty: no tag
    std::uint16_t hotKey = 0;      // 0: no tag
    bool minimized = false;

    bool operator==(const Item&) const = default;
};

struct Rect {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct Group {
    std::string name;
    std::uint16_t showCommand = 1;  // 1 normal, 2 minimized, 3 maximized
    Rect normal;
    std::int16_t minimizedX = -1;
    std::int16_t minimizedY = -1;
    std::uint16_t logPixelsX = 96;
    std::uint16_t logPixelsY = 96;
    std::uint8_t bitsPerPixel = 4;
    std::uint8_t planes = 1;
    // One entry per slot of the offset table; an empty slot has no item.
    std::vector<std::optional<Item>> slots;

    bool operator==(const Group&) const = default;
};

// Fixed sizes of the layout.
inline constexpr std::size_t kHeaderSize = 34;
inline constexpr std::size_t kItemRecordSize = 24;

// Tag ids of the tag data.
inline constexpr std::uint16_t kTagFirst = 0x8000;
inline constexpr std::uint16_t kTagWorkingDirectory = 0x8101;
inline constexpr std::uint16_t kTagHotKey = 0x8102;
inline constexpr std::uint16_t kTagMinimized = 0x8103;
inline constexpr std::uint16_t kTagLast = 0xFFFF;

// The bytes of the group file; nothing when the group does not fit the 16-bit offsets (64 KiB
// without the tag data).
std::optional<std::vector<std::uint8_t>> WriteGroupFile(const Group& group);

// The group held by `bytes`, or the reason they are not a sound group file (signature,
// checksum, an offset or a text outside the file).
result::Result<Group> ReadGroupFile(std::span<const std::uint8_t> bytes);

// The 16-bit sum of the file's little-endian words (an odd last byte counts as a word); 0 for a
// file whose checksum field is right.
std::uint16_t WordSum(std::span<const std::uint8_t> bytes);

}  // namespace grp
