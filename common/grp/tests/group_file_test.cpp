// The group file's bytes checked one by one by a reader of the test's own against offsets
// worked out by hand, then read back; and damaged files refused.
#include "common/grp/group_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The test's own little-endian reading, independent of the code under test.
unsigned W(const Bytes& b, std::size_t at) {
    // Low byte first, so bytes 0x7B, 0x00 give 123. W and Z both use at(), so an offset past the
    // end throws rather than reading beyond the vector.
    return b.at(at) | (b.at(at + 1) << 8);
}

// Reads a zero-terminated string starting at `at`; the terminator is not part of the result.
std::string Z(const Bytes& b, std::size_t at) {
    std::string s;
    while (b.at(at) != 0) s.push_back(static_cast<char>(b.at(at++)));
    return s;
}

// The file's checksum rule as the tests apply it: all little-endian words are summed modulo
// 0x10000, with an odd last byte added on its own, and the total must come to 0.
unsigned SumOfWords(const Bytes& b) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) sum += W(b, i);
    if (b.size() % 2) sum += b.back();
    return sum & 0xFFFF;
}

grp::Item SmallItem() {
    grp::Item item;
    item.x = 96;
    item.y = 0;
    item.iconIndex = 2;
    item.icon.width = 8;
    item.icon.height = 2;
    item.icon.bytesPerRow = 4;
    item.icon.andMask = {0xF0, 0x00, 0x0F, 0x00};
    item.icon.xorBits = {1, 2, 3, 4, 5, 6, 7, 8};
    item.title = "App";
    item.command = "C:\\APP\\APP.EXE";
    item.iconPath = "C:\\APP\\APP.ICO";
    item.workingDirectory = "C:\\APP";
    return item;
}

TEST(GroupFile, OneItemLaidOutAsWorkedOutByHand) {
    grp::Group group;
    group.name = "Test";
    group.slots.push_back(SmallItem());
    const auto written = grp::WriteGroupFile(group);
    ASSERT_TRUE(written);
    const Bytes& b = *written;

    // header 34, table 2, name "Test" 5 -> record at 41, title at 65, command at 69, icon path
    // at 84, icon header at 99, AND mask at 111, XOR bitmap at 115, group data end 123.
    ASSERT_EQ(b.size(), 152u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "PMCC");
    EXPECT_EQ(SumOfWords(b), 0u);
    // cbGroup covers the group data only, ending where the tags begin. The 29 bytes from 123 to
    // 152 are the three tags: 10, 13 and 6 bytes.
    EXPECT_EQ(W(b, 6), 123u);  // cbGroup
    EXPECT_EQ(W(b, 8), 1u);    // nCmdShow
    EXPECT_EQ(W(b, 22), 36u);  // pName
    EXPECT_EQ(W(b, 24), 96u);  // logPixelsX
    EXPECT_EQ(W(b, 26), 96u);  // logPixelsY
    EXPECT_EQ(b[28], 4);       // bits per pixel: one byte
    EXPECT_EQ(b[29], 1);       // planes: one byte
    EXPECT_EQ(W(b, 30), 0u);   // reserved
    EXPECT_EQ(W(b, 32), 1u);   // cItems
    EXPECT_EQ(W(b, 34), 41u);  // the item's record
    EXPECT_EQ(Z(b, 36), "Test");

    const std::size_t r = 41;
    EXPECT_EQ(W(b, r), 96u);
    EXPECT_EQ(W(b, r + 2), 0u);
    EXPECT_EQ(W(b, r + 4), 2u);     // iIcon
    EXPECT_EQ(W(b, r + 6), 12u);    // cbResource
    EXPECT_EQ(W(b, r + 8), 4u);     // cbANDPlane
    EXPECT_EQ(W(b, r + 10), 8u);    // cbXORPlane
    EXPECT_EQ(W(b, r + 12), 99u);   // pHeader
    EXPECT_EQ(W(b, r + 14), 111u);  // pANDPlane
    EXPECT_EQ(W(b, r + 16), 115u);  // pXORPlane
    EXPECT_EQ(W(b, r + 18), 65u);   // pName
    EXPECT_EQ(W(b, r + 20), 69u);   // pCommand
    EXPECT_EQ(W(b, r + 22), 84u);   // pIconPath
    EXPECT_EQ(Z(b, 65), "App");
    EXPECT_EQ(Z(b, 69), "C:\\APP\\APP.EXE");
    EXPECT_EQ(Z(b, 84), "C:\\APP\\APP.ICO");
    // The icon header keeps width, height and bytes per row as words from its offset 4. Two single
    // bytes follow, checked here as 1 and 4.
    EXPECT_EQ(W(b, 99 + 4), 8u);  // icon width
    EXPECT_EQ(W(b, 99 + 6), 2u);  // icon height
    EXPECT_EQ(W(b, 99 + 8), 4u);  // bytes per row
    EXPECT_EQ(b[99 + 10], 1);
    EXPECT_EQ(b[99 + 11], 4);
    EXPECT_EQ(Bytes(b.begin() + 111, b.begin() + 115), (Bytes{0xF0, 0x00, 0x0F, 0x00}));
    EXPECT_EQ(Bytes(b.begin() + 115, b.begin() + 123), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    // Tags: the first record with PMCC, the working directory of item 0, the last record.
    EXPECT_EQ(W(b, 123), 0x8000u);
    EXPECT_EQ(W(b, 125), 0xFFFFu);
    EXPECT_EQ(W(b, 127), 10u);
    EXPECT_EQ(std::string(b.begin() + 129, b.begin() + 133), "PMCC");
    EXPECT_EQ(W(b, 133), 0x8101u);
    EXPECT_EQ(W(b, 135), 0u);
    // Size 13 is the 6-byte tag header plus "C:\APP" and its terminator (7 bytes). The string
    // therefore starts at 133 + 6 = 139.
    EXPECT_EQ(W(b, 137), 13u);
    EXPECT_EQ(Z(b, 139), "C:\\APP");
    // The closing tag has 0xFFFF for both id and item and a size word of 0, ending the file at
    // 152.
    EXPECT_EQ(W(b, 146), 0xFFFFu);
    EXPECT_EQ(W(b, 148), 0xFFFFu);
    EXPECT_EQ(W(b, 150), 0u);

    const auto read = grp::ReadGroupFile(b);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, group);
}

TEST(GroupFile, EmptySlotsAndEveryTagSurviveTheRoundTrip) {
    grp::Group group;
    group.name = "Spiele";
    group.showCommand = 2;
    group.normal = {10, 20, 300, 200};
    group.minimizedX = 5;
    group.minimizedY = 400;
    grp::Item a = SmallItem();
    a.workingDirectory.clear();
    a.hotKey = 0x0341;
    a.minimized = true;
    grp::Item b = SmallItem();
    b.title = "Zwei";
    b.x = -5;
    group.slots = {std::nullopt, a, std::nullopt, b};
    const auto written = grp::WriteGroupFile(group);
    ASSERT_TRUE(written);
    EXPECT_EQ(SumOfWords(*written), 0u);
    // The item table holds one word per slot, 0 for an empty slot, so the count includes empty
    // slots: 4 here. Slot 0 at offset 34 and slot 2 at offset 38 are empty, while slot 1 at 36
    // points to a record.
    EXPECT_EQ(W(*written, 32), 4u);
    EXPECT_EQ(W(*written, 34), 0u);
    EXPECT_EQ(W(*written, 38), 0u);
    EXPECT_NE(W(*written, 36), 0u);
    const auto read = grp::ReadGroupFile(*written);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, group);
}

// Four items, each with a 20000-byte XOR plane, need about 80000 bytes of group data. That is more
// than a 16-bit offset can reach, so the write must fail rather than let offsets wrap.
TEST(GroupFile, AGroupTooLargeForSixteenBitOffsetsIsNotWritten) {
    grp::Group group;
    group.name = "Big";
    grp::Item item = SmallItem();
    item.icon.xorBits.assign(20000, 7);
    group.slots = {item, item, item, item};
    EXPECT_FALSE(grp::WriteGroupFile(group));
}

TEST(GroupFile, DamagedFilesAreRefused) {
    grp::Group group;
    group.name = "Test";
    group.slots.push_back(SmallItem());
    const Bytes good = *grp::WriteGroupFile(group);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        bool fixChecksum;
    };
    // Offsets refer to the layout of the first test. 7, 23 and 35 are the high bytes of cbGroup,
    // the group name offset and the record offset. 41+17 and 41+19 are the high bytes of pXORPlane
    // and the item's pName. 138 is the high byte of the working-directory tag's size. A high byte
    // of 0x40 or more points past 0x4000, far beyond 152 bytes.
    const Case cases[] = {
        {"signature", 0, 'X', true},
        {"checksum", 40, 0x55, false},
        {"cbGroup past the end", 7, 0x7F, true},
        {"name offset past the data", 23, 0x40, true},
        {"item record past the data", 35, 0x30, true},
        {"icon past the data", 41 + 17, 0x40, true},
        {"title past the data", 41 + 19, 0x40, true},
        {"tag size past the end", 138, 0x40, true},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        b.at(c.at) = c.value;
        // Zeroes the checksum word, sums the rest and stores the two's complement so the total is
        // 0 again. For example, a sum of 0x1234 stores 0xEDCC. This leaves the planted damage as
        // the only fault the reader can find.
        if (c.fixChecksum) {
            b[4] = b[5] = 0;
            const unsigned fix = (0x10000 - SumOfWords(b)) & 0xFFFF;
            b[4] = fix & 0xFF;
            b[5] = fix >> 8;
        }
        const auto read = grp::ReadGroupFile(b);
        EXPECT_FALSE(read) << c.what;
        EXPECT_FALSE(read.error().empty()) << c.what;
    }
    // Twenty bytes are shorter than the 34-byte header.
    EXPECT_FALSE(grp::ReadGroupFile(Bytes(good.begin(), good.begin() + 20)));
}

TEST(GroupFile, AFileWithoutTagDataIsRead) {
    grp::Group group;
    group.name = "Alt";
    grp::Item item = SmallItem();
    // The working directory lives only in a tag, and the cut below removes every tag. Without
    // clearing it here, the group read back would differ from the one written.
    item.workingDirectory.clear();
    group.slots.push_back(item);
    Bytes b = *grp::WriteGroupFile(group);
    b.resize(W(b, 6));  // as a Windows 3.0 group file ends
    // The checksum must be refreshed after the cut, since the dropped tag bytes were part of the
    // sum.
    b[4] = b[5] = 0;
    const unsigned fix = (0x10000 - SumOfWords(b)) & 0xFFFF;
    b[4] = fix & 0xFF;
    b[5] = fix >> 8;
    const auto read = grp::ReadGroupFile(b);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, group);
}

}  // namespace
