/*
 * Converts a Group to and from the bytes of a group file. WriteGroupFile writes the fixed header,
 * the offset table, the name, the item records, and then each item's texts and icon, leaving
 * placeholder words where offsets go. It patches those offsets once every place is known, appends
 * the tag records, and sets the checksum last so that the word sum of the whole file is zero.
 * ReadGroupFile checks the signature and checksum, then reads the header, each non-empty slot
 * through ReadItem, and the tags behind the group data through ReadTags, holding every offset and
 * text inside the bounds it checks.
 */
#include "common/grp/group_file.h"

#include <limits>

#include "common/bytes/little_endian.h"

namespace grp {

namespace {

constexpr std::uint8_t kSignature[4] = {'P', 'M', 'C', 'C'};
constexpr std::size_t kChecksumOffset = 4;
// Each tag record starts with three words: id, item slot, and the record's whole size including
// these 6 bytes.
constexpr std::size_t kTagHeaderSize = 6;
// The Program Manager keeps at most this many items in one group.
constexpr std::size_t kMaxSlots = 0x7FFF;

// Appends little-endian values to a growing byte buffer. PutWord overwrites a word already
// written, which is how placeholders get filled in.
class Writer {
  public:
    std::size_t Size() const { return bytes_.size(); }
    void Byte(std::uint8_t v) { bytes_.push_back(v); }
    void Word(std::uint16_t v) { byteorder::AppendLe16(bytes_, v); }
    void Short(std::int16_t v) { Word(static_cast<std::uint16_t>(v)); }
    void Text(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }
    void Bytes(const std::vector<std::uint8_t>& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
    }
    void PutWord(std::size_t at, std::uint16_t v) { byteorder::PutLe16(bytes_, at, v); }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Where one item's parts went, filled in after they are placed.
struct ItemPlaces {
    std::size_t record = 0;
    std::size_t header = 0, andMask = 0, xorBits = 0, title = 0, command = 0, iconPath = 0;
};

// Writes one tag record. The size word counts the header, so a tag with no data has size 6.
void Tag(Writer& w, std::uint16_t id, std::uint16_t item, const std::vector<std::uint8_t>& data) {
    w.Word(id);
    w.Word(item);
    w.Word(static_cast<std::uint16_t>(kTagHeaderSize + data.size()));
    w.Bytes(data);
}

std::int16_t ReadShort(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(byteorder::Le16(b, at));
}

// The zero-terminated text at `at`, which must end before `limit`.
std::optional<std::string> ReadText(std::span<const std::uint8_t> b, std::size_t at,
                                    std::size_t limit) {
    // The terminating zero must lie before limit. A text that starts at or beyond limit, or
    // reaches it unterminated, yields nothing.
    if (at >= limit) return std::nullopt;
    std::string text;
    for (std::size_t i = at; i < limit; ++i) {
        if (b[i] == 0) return text;
        text.push_back(static_cast<char>(b[i]));
    }
    return std::nullopt;
}

bool Within(std::size_t offset, std::size_t size, std::size_t limit) {
    // Compares against limit - offset instead of offset + size so the sum cannot wrap. offset is
    // checked first so the subtraction cannot underflow.
    return offset <= limit && size <= limit - offset;
}

result::Result<Item> ReadItem(std::span<const std::uint8_t> b, std::size_t at, std::size_t limit) {
    // limit is cbGroup, so the record and everything it points at must lie within the group data,
    // not in the tags.
    if (!Within(at, kItemRecordSize, limit))
        return result::Error("an item record lies outside the group data");
    Item item;
    item.x = ReadShort(b, at);
    item.y = ReadShort(b, at + 2);
    item.iconIndex = byteorder::Le16(b, at + 4);
    // The record holds twelve words: position, icon index, the three icon part sizes, their three
    // offsets, and the offsets of the title, command line and icon path. All offsets count from
    // the start of the file.
    const std::size_t cbResource = byteorder::Le16(b, at + 6);
    const std::size_t cbAnd = byteorder::Le16(b, at + 8);
    const std::size_t cbXor = byteorder::Le16(b, at + 10);
    const std::size_t pHeader = byteorder::Le16(b, at + 12);
    const std::size_t pAnd = byteorder::Le16(b, at + 14);
    const std::size_t pXor = byteorder::Le16(b, at + 16);
    if (!Within(pHeader, cbResource, limit) || !Within(pAnd, cbAnd, limit) ||
        !Within(pXor, cbXor, limit))
        return result::Error("an item's icon lies outside the group data");
    // A smaller resource header leaves the IconImage defaults in place. When the header is read,
    // the Within check above covers all 12 bytes.
    if (cbResource >= kIconHeaderSize) {
        item.icon.hotSpotX = byteorder::Le16(b, pHeader);
        item.icon.hotSpotY = byteorder::Le16(b, pHeader + 2);
        item.icon.width = byteorder::Le16(b, pHeader + 4);
        item.icon.height = byteorder::Le16(b, pHeader + 6);
        item.icon.bytesPerRow = byteorder::Le16(b, pHeader + 8);
        item.icon.planes = b[pHeader + 10];
        item.icon.bitsPerPixel = b[pHeader + 11];
    }
    item.icon.andMask.assign(b.begin() + static_cast<std::ptrdiff_t>(pAnd),
                             b.begin() + static_cast<std::ptrdiff_t>(pAnd + cbAnd));
    item.icon.xorBits.assign(b.begin() + static_cast<std::ptrdiff_t>(pXor),
                             b.begin() + static_cast<std::ptrdiff_t>(pXor + cbXor));
    const auto title = ReadText(b, byteorder::Le16(b, at + 18), limit);
    const auto command = ReadText(b, byteorder::Le16(b, at + 20), limit);
    const auto iconPath = ReadText(b, byteorder::Le16(b, at + 22), limit);
    if (!title || !command || !iconPath)
        return result::Error("an item's text lies outside the group data");
    item.title = *title;
    item.command = *command;
    item.iconPath = *iconPath;
    return item;
}

// Reads the tag records behind the group data into the items they belong to. Unknown tags are
// passed over; the tags end with the last-tag record or the end of the file.
result::Result<void> ReadTags(std::span<const std::uint8_t> b, std::size_t at, Group& group) {
    // Stops quietly when fewer than 6 bytes remain, so a file without a last-tag record still
    // reads.
    while (at + kTagHeaderSize <= b.size()) {
        const std::uint16_t id = byteorder::Le16(b, at);
        const std::uint16_t itemIndex = byteorder::Le16(b, at + 2);
        const std::size_t cb = byteorder::Le16(b, at + 4);
        // The last tag is recognized before its size is checked; the writer gives it size 0.
        if (id == kTagLast) return {};
        // A size under 6 would not move at forward, so it is rejected rather than looped on.
        if (cb < kTagHeaderSize || !Within(at, cb, b.size()))
            return result::Error("a tag record runs past the end of the file");
        const std::size_t data = at + kTagHeaderSize;
        // Tags for a slot beyond the table or for an empty slot are skipped like unknown tags.
        // This includes the first tag, whose slot 0xFFFF is past any table a 16-bit count allows.
        Item* item = itemIndex < group.slots.size() && group.slots[itemIndex]
                         ? &*group.slots[itemIndex]
                         : nullptr;
        if (item && id == kTagWorkingDirectory) {
            const auto text = ReadText(b, data, at + cb);
            if (!text) return result::Error("a working directory tag holds no text");
            item->workingDirectory = *text;
        } else if (item && id == kTagHotKey && cb >= kTagHeaderSize + 2) {
            item->hotKey = byteorder::Le16(b, data);
        } else if (item && id == kTagMinimized) {
            item->minimized = true;
        }
        at += cb;
    }
    return {};
}

}  // namespace

std::uint16_t WordSum(std::span<const std::uint8_t> bytes) {
    // The sum is kept in 32 bits and truncated at the end; even if the 32-bit sum wraps, its low
    // 16 bits stay correct.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) sum += byteorder::Le16(bytes, i);
    // An odd trailing byte is added as a word whose high byte is zero.
    if (bytes.size() % 2) sum += bytes.back();
    return static_cast<std::uint16_t>(sum);
}

std::optional<std::vector<std::uint8_t>> WriteGroupFile(const Group& group) {
    if (group.slots.size() > kMaxSlots) return std::nullopt;
    Writer w;
    for (std::uint8_t c : kSignature) w.Byte(c);
    // Left at 0 so the final WordSum sees only the other words.
    w.Word(0);  // checksum, set last
    // Header words that depend on later positions (cbGroup, the name offset, the item table) are
    // written as 0 and their positions remembered.
    const std::size_t cbGroupAt = w.Size();
    w.Word(0);
    w.Word(group.showCommand);
    w.Short(group.normal.left);
    w.Short(group.normal.top);
    w.Short(group.normal.right);
    w.Short(group.normal.bottom);
    w.Short(group.minimizedX);
    w.Short(group.minimizedY);
    const std::size_t pNameAt = w.Size();
    w.Word(0);
    w.Word(group.logPixelsX);
    w.Word(group.logPixelsY);
    w.Byte(group.bitsPerPixel);
    w.Byte(group.planes);
    // A reserved word. The item count follows at byte 32, and the offset table at 34, which is
    // kHeaderSize.
    w.Word(0);
    w.Word(static_cast<std::uint16_t>(group.slots.size()));
    const std::size_t tableAt = w.Size();
    // Every table entry starts as 0. Entries for empty slots stay 0, which is how ReadGroupFile
    // recognizes an empty slot.
    for (std::size_t i = 0; i < group.slots.size(); ++i) w.Word(0);

    std::vector<std::size_t> places(group.slots.size(), 0);
    const std::size_t nameAt = w.Size();
    w.Text(group.name);
    // Item records first, then each item's texts and icon; the records are patched once the
    // places of their parts are known.
    std::vector<ItemPlaces> items(group.slots.size());
    for (std::size_t i = 0; i < group.slots.size(); ++i) {
        if (!group.slots[i]) continue;
        items[i].record = w.Size();
        // Twelve zero words reserve the 24-byte record.
        for (std::size_t k = 0; k < kItemRecordSize / 2; ++k) w.Word(0);
    }
    for (std::size_t i = 0; i < group.slots.size(); ++i) {
        if (!group.slots[i]) continue;
        const Item& item = *group.slots[i];
        ItemPlaces& p = items[i];
        p.title = w.Size();
        w.Text(item.title);
        p.command = w.Size();
        w.Text(item.command);
        p.iconPath = w.Size();
        w.Text(item.iconPath);
        p.header = w.Size();
        w.Word(item.icon.hotSpotX);
        w.Word(item.icon.hotSpotY);
        w.Word(item.icon.width);
        w.Word(item.icon.height);
        w.Word(item.icon.bytesPerRow);
        w.Byte(item.icon.planes);
        w.Byte(item.icon.bitsPerPixel);
        p.andMask = w.Size();
        w.Bytes(item.icon.andMask);
        p.xorBits = w.Size();
        w.Bytes(item.icon.xorBits);
    }
    // The group data end here. The tags after it are not bound by the 16-bit limit, but everything
    // before must be, since every offset into it is stored as a word.
    const std::size_t cbGroup = w.Size();
    if (cbGroup > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    const auto word = [](std::size_t v) { return static_cast<std::uint16_t>(v); };
    w.PutWord(cbGroupAt, word(cbGroup));
    w.PutWord(pNameAt, word(nameAt));
    for (std::size_t i = 0; i < group.slots.size(); ++i) {
        if (!group.slots[i]) continue;
        const Item& item = *group.slots[i];
        const ItemPlaces& p = items[i];
        w.PutWord(tableAt + 2 * i, word(p.record));
        // cbResource is written as kIconHeaderSize because the icon header above is written in
        // full for every item.
        const std::uint16_t fields[kItemRecordSize / 2] = {static_cast<std::uint16_t>(item.x),
                                                           static_cast<std::uint16_t>(item.y),
                                                           item.iconIndex,
                                                           word(kIconHeaderSize),
                                                           word(item.icon.andMask.size()),
                                                           word(item.icon.xorBits.size()),
                                                           word(p.header),
                                                           word(p.andMask),
                                                           word(p.xorBits),
                                                           word(p.title),
                                                           word(p.command),
                                                           word(p.iconPath)};
        if (item.icon.andMask.size() > 0xFFFF || item.icon.xorBits.size() > 0xFFFF)
            return std::nullopt;
        for (std::size_t k = 0; k < kItemRecordSize / 2; ++k)
            w.PutWord(p.record + 2 * k, fields[k]);
    }

    // The tag data open with a first tag carrying the signature, addressed to no slot (0xFFFF).
    Tag(w, kTagFirst, 0xFFFF, {kSignature[0], kSignature[1], kSignature[2], kSignature[3]});
    for (std::size_t i = 0; i < group.slots.size(); ++i) {
        if (!group.slots[i]) continue;
        const Item& item = *group.slots[i];
        const auto slot = word(i);
        if (!item.workingDirectory.empty()) {
            std::vector<std::uint8_t> text(item.workingDirectory.begin(),
                                           item.workingDirectory.end());
            text.push_back(0);
            Tag(w, kTagWorkingDirectory, slot, text);
        }
        // The hot key goes low byte first, matching the little-endian read in ReadTags.
        if (item.hotKey != 0)
            Tag(w, kTagHotKey, slot,
                {static_cast<std::uint8_t>(item.hotKey & 0xFF),
                 static_cast<std::uint8_t>(item.hotKey >> 8)});
        // A minimized tag carries no data; its presence alone sets the flag.
        if (item.minimized) Tag(w, kTagMinimized, slot, {});
    }
    // The closing last tag: id 0xFFFF, slot 0xFFFF, size 0.
    w.Word(kTagLast);
    w.Word(0xFFFF);
    w.Word(0);

    std::vector<std::uint8_t> bytes = w.Take();
    const std::uint16_t sum = WordSum(bytes);
    // The checksum makes the file's word sum zero. With the field at 0, a sum of 0x1234 gives
    // 0x10000 - 0x1234 = 0xEDCC, and the two add to 0x10000, which is 0 in 16 bits. A sum of 0
    // gives 0x10000, stored as 0.
    const auto checksum = static_cast<std::uint16_t>(0x10000 - sum);
    // Offset 4 is even, so the checksum is exactly one of the words WordSum adds.
    bytes[kChecksumOffset] = static_cast<std::uint8_t>(checksum & 0xFF);
    bytes[kChecksumOffset + 1] = static_cast<std::uint8_t>(checksum >> 8);
    return bytes;
}

result::Result<Group> ReadGroupFile(std::span<const std::uint8_t> b) {
    if (b.size() < kHeaderSize ||
        !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()))
        return result::Error("not a group file (no PMCC signature)");
    // The checksum covers the whole file, tags included, in the same way the writer computes it.
    if (WordSum(b) != 0) return result::Error("the checksum does not match the contents");
    const std::size_t cbGroup = byteorder::Le16(b, 6);
    // cbGroup bounds every header offset, record and text; the tags are read from cbGroup to the
    // end of the file.
    if (cbGroup < kHeaderSize || cbGroup > b.size())
        return result::Error("the group data size does not fit the file");
    Group group;
    group.showCommand = byteorder::Le16(b, 8);
    group.normal = {ReadShort(b, 10), ReadShort(b, 12), ReadShort(b, 14), ReadShort(b, 16)};
    group.minimizedX = ReadShort(b, 18);
    group.minimizedY = ReadShort(b, 20);
    group.logPixelsX = byteorder::Le16(b, 24);
    group.logPixelsY = byteorder::Le16(b, 26);
    group.bitsPerPixel = b[28];
    group.planes = b[29];
    const std::size_t count = byteorder::Le16(b, 32);
    // count is at most 0xFFFF, so count * 2 cannot overflow.
    if (!Within(kHeaderSize, count * 2, cbGroup))
        return result::Error("the item table runs past the group data");
    const auto name = ReadText(b, byteorder::Le16(b, 22), cbGroup);
    if (!name) return result::Error("the group's name lies outside the group data");
    group.name = *name;
    group.slots.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = byteorder::Le16(b, kHeaderSize + 2 * i);
        // A zero table entry is an empty slot, which stays nullopt.
        if (at == 0) continue;
        auto item = ReadItem(b, at, cbGroup);
        if (!item) return result::Error(std::move(item).error());
        group.slots[i] = std::move(*item);
    }
    // Tags are read after the items so they can be attached to the slots just filled.
    if (auto tags = ReadTags(b, cbGroup, group); !tags)
        return result::Error(std::move(tags).error());
    return group;
}

}  // namespace grp
