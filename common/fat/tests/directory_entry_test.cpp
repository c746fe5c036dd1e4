/*
 * Checks 8.3 name conversion in both directions, the encoding of an entry's fields, and how a
 * 32-byte slot is classified.
 */
#include "common/fat/directory_entry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fat {
namespace {

// Copies exactly 11 bytes, so every argument must be at least 11 characters long.
ShortName Stored(std::string_view elevenBytes) {
    ShortName name;
    std::copy_n(elevenBytes.begin(), 11, name.begin());
    return name;
}

TEST(DirectoryEntry, NamesAreShownAsDosShowsThem) {
    // Stored names are space-padded, 8 bytes for the base and 3 for the extension. A stored first
    // byte of 05h is shown as E5h, since E5h in that byte marks a deleted slot.
    const std::pair<std::string_view, std::string> cases[] = {
        {"README  TXT", "README.TXT"},     {"NOEXT      ", "NOEXT"}, {"A       B  ", "A.B"},
        {"EIGHTCHRTHR", "EIGHTCHR.THR"},   {".          ", "."},     {"..         ", ".."},
        {"\x05XYZ    DAT", "\xE5XYZ.DAT"},
    };
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(DisplayName(Stored(stored)), shown) << stored;
        // The round trip back to the stored form is skipped for the dot entries.
        if (shown != "." && shown != "..") {
            const auto back = StoredName(shown);
            ASSERT_TRUE(back) << shown;
            EXPECT_EQ(*back, Stored(stored)) << shown;
        }
    }
    EXPECT_EQ(LabelText(Stored("INSTALL 1  ")), "INSTALL 1");
}

TEST(DirectoryEntry, NamesThatDoNotFitEightDotThreeHaveNoStoredForm) {
    for (const char* name : {"", "TOOLONGNAME", "A.TOOL", "A.B.C", ".TXT"})
        EXPECT_FALSE(StoredName(name)) << name;
    EXPECT_EQ(*StoredName("NAME."), Stored("NAME       "));
    EXPECT_EQ(*StoredName(".."), Stored("..         "));
}

TEST(DirectoryEntry, EncodeThenDecodeGivesEveryFieldBack) {
    DirectoryEntry entry;
    entry.name = Stored("SETUP   EXE");
    entry.attributes = kAttrReadOnly | kAttrArchive;
    entry.time = 0x7A3F;
    entry.date = 0x1C55;
    entry.firstCluster = 0x0ABC;
    entry.size = 0x01020304;
    const auto slot = EncodeDirectoryEntry(entry);
    // Attributes sit at byte 11, and the size is stored little-endian at bytes 28 to 31, low byte
    // first.
    EXPECT_EQ(slot[11], kAttrReadOnly | kAttrArchive);
    EXPECT_EQ(slot[28], 0x04);
    EXPECT_EQ(slot[31], 0x01);
    const DirectoryEntry back = DecodeDirectoryEntry(slot);
    EXPECT_EQ(back.name, entry.name);
    EXPECT_EQ(back.attributes, entry.attributes);
    EXPECT_EQ(back.time, entry.time);
    EXPECT_EQ(back.date, entry.date);
    EXPECT_EQ(back.firstCluster, entry.firstCluster);
    EXPECT_EQ(back.size, entry.size);
}

TEST(DirectoryEntry, SlotsAreToldApartByTheirFirstByteAndAttributes) {
    std::array<std::uint8_t, 32> slot{};
    // An all-zero slot ends the directory. Volume-label and hidden/system slots still count as
    // entries.
    EXPECT_EQ(ClassifySlot(slot), SlotKind::kEnd);
    slot[0] = 0xE5;
    EXPECT_EQ(ClassifySlot(slot), SlotKind::kDeleted);
    slot[0] = 'A';
    slot[11] = kAttrLongName;
    EXPECT_EQ(ClassifySlot(slot), SlotKind::kLongName);
    slot[11] = kAttrVolume;
    EXPECT_EQ(ClassifySlot(slot), SlotKind::kEntry);
    slot[11] = kAttrHidden | kAttrSystem;
    EXPECT_EQ(ClassifySlot(slot), SlotKind::kEntry);
}

}  // namespace
}  // namespace fat
