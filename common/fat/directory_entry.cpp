/*
 * Converts between the 32 raw bytes of a directory slot and a DirectoryEntry, and between stored
 * 11-byte names and their text. Readers classify a slot first and decode only kEntry slots;
 * StoredName, DisplayName and IsValidShortName share the rule that a leading E5h is held as 05h,
 * so a real name never reads as deleted.
 */
#include "common/fat/directory_entry.h"

#include <algorithm>

#include "common/bytes/little_endian.h"

namespace fat {
namespace {

constexpr std::size_t kAttributes = 11;
constexpr std::size_t kTime = 22;
constexpr std::size_t kDate = 24;
constexpr std::size_t kFirstCluster = 26;
constexpr std::size_t kSize = 28;
constexpr std::uint8_t kDeletedMark = 0xE5;
// A name that really begins with E5h is stored with 05h, so as not to look deleted.
constexpr std::uint8_t kEscapedE5 = 0x05;

// Drops trailing blanks only; leading and inner blanks stay, and an all-blank range gives an empty
// string.
std::string Trimmed(const std::uint8_t* begin, const std::uint8_t* end) {
    while (end != begin && end[-1] == ' ') --end;
    return std::string(begin, end);
}

}  // namespace

SlotKind ClassifySlot(std::span<const std::uint8_t, 32> slot) {
    // The first byte is tested before the attribute, so a deleted long-name piece counts as
    // deleted; masking with 3Fh ignores the top two attribute bits.
    if (slot[0] == 0) return SlotKind::kEnd;
    if (slot[0] == kDeletedMark) return SlotKind::kDeleted;
    if ((slot[kAttributes] & 0x3F) == kAttrLongName) return SlotKind::kLongName;
    return SlotKind::kEntry;
}

DirectoryEntry DecodeDirectoryEntry(std::span<const std::uint8_t, 32> slot) {
    DirectoryEntry entry;
    std::copy_n(slot.begin(), entry.name.size(), entry.name.begin());
    entry.attributes = slot[kAttributes];
    entry.time = byteorder::Le16(slot, kTime);
    entry.date = byteorder::Le16(slot, kDate);
    // Only the 16-bit cluster word at offset 26 is read.
    entry.firstCluster = byteorder::Le16(slot, kFirstCluster);
    entry.size = byteorder::Le32(slot, kSize);
    return entry;
}

std::array<std::uint8_t, 32> EncodeDirectoryEntry(const DirectoryEntry& entry) {
    std::array<std::uint8_t, 32> slot{};
    std::copy(entry.name.begin(), entry.name.end(), slot.begin());
    slot[kAttributes] = entry.attributes;
    byteorder::PutLe16(slot, kTime, entry.time);
    byteorder::PutLe16(slot, kDate, entry.date);
    byteorder::PutLe16(slot, kFirstCluster, entry.firstCluster);
    byteorder::PutLe32(slot, kSize, entry.size);
    return slot;
}

std::string DisplayName(const ShortName& name) {
    std::string base = Trimmed(name.data(), name.data() + 8);
    if (!base.empty() && static_cast<std::uint8_t>(base[0]) == kEscapedE5)
        base[0] = static_cast<char>(kDeletedMark);
    const std::string ext = Trimmed(name.data() + 8, name.data() + 11);
    // E.g. "README  TXT" gives "README.TXT" and "COMMAND    " gives "COMMAND".
    return ext.empty() ? base : base + "." + ext;
}

bool IsValidShortName(const ShortName& name) {
    static constexpr ShortName kDot{'.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    static constexpr ShortName kDotDot{'.', '.', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (name == kDot || name == kDotDot) return true;
    if (name[0] == ' ') return false;
    constexpr std::string_view kForbidden = "\"*+,./:;<=>?[\\]|";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const std::uint8_t c = name[i];
        // A leading 05h would fail the control-character test otherwise; blanks (20h) pass, so "AB
        // C  " is valid.
        if (i == 0 && c == kEscapedE5) continue;
        if (c < 0x20 || kForbidden.find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    return true;
}

std::string LabelText(const ShortName& name) {
    return Trimmed(name.data(), name.data() + name.size());
}

std::optional<ShortName> StoredName(std::string_view name) {
    ShortName stored;
    stored.fill(' ');
    if (name == "." || name == "..") {
        std::copy(name.begin(), name.end(), stored.begin());
        return stored;
    }
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    // The split is at the first dot: "A.B.C" leaves ext "B.C" and is refused, "NAME." stores with
    // a blank extension, ".X" fails for its empty base.
    const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 ||
        ext.find('.') != std::string_view::npos)
        return std::nullopt;
    std::copy(base.begin(), base.end(), stored.begin());
    std::copy(ext.begin(), ext.end(), stored.begin() + 8);
    if (stored[0] == kDeletedMark) stored[0] = kEscapedE5;
    return stored;
}

}  // namespace fat
