/*
 * Checks FatTable's entry packing for 12- and 16-bit tables, the contents and free count of a
 * freshly formatted table, and how FollowChain ends a cluster chain at its end mark or at each
 * kind of fault.
 */
#include "common/fat/fat_table.h"

#include <gtest/gtest.h>

namespace fat {
namespace {

VolumeLayout Layout(const char* format) {
    return *ComputeLayout(FloppyFormatByName(format)->bpb);
}

TEST(FatTable, EntriesAreReadBackWithoutDisturbingTheirNeighbours) {
    for (const FatType type : {FatType::kFat12, FatType::kFat16}) {
        // Every entry gets its own masked value and nothing is read until all are written, so a
        // write that spilled into a neighbour's bits in a shared FAT12 byte would show.
        FatTable table(type, 300, std::vector<std::uint8_t>(1024));
        const std::uint32_t mask = type == FatType::kFat12 ? 0xFFF : 0xFFFF;
        for (std::uint32_t cluster = 2; cluster < 300; ++cluster)
            table.SetEntry(cluster, (cluster * 0x9E37u) & mask);
        for (std::uint32_t cluster = 2; cluster < 300; ++cluster)
            EXPECT_EQ(table.Entry(cluster), (cluster * 0x9E37u) & mask) << cluster;
        // Beyond the table: nothing read, nothing written.
        table.SetEntry(5000, 7);
        EXPECT_EQ(table.Entry(5000), 0u);
    }
}

TEST(FatTable, TwelveBitEntriesArePackedTwoInThreeBytes) {
    FatTable table(FatType::kFat12, 10, std::vector<std::uint8_t>(16));
    // A FAT12 entry n starts at byte n*3/2: entry 2 fills byte 3 and the low nibble of byte 4
    // (0x23, then 0x1), entry 3 the high nibble of byte 4 and byte 5, so 0x456 makes byte 4 0x61
    // and byte 5 0x45.
    table.SetEntry(2, 0x123);
    table.SetEntry(3, 0x456);
    EXPECT_EQ(table.bytes()[3], 0x23);
    EXPECT_EQ(table.bytes()[4], 0x61);
    EXPECT_EQ(table.bytes()[5], 0x45);
}

TEST(FatTable, AFormattedTableHoldsTheMediaByteAndEveryClusterFree) {
    const FatTable floppy = FatTable::Formatted(Layout("1.44M"), 0xF0);
    // Entries 0 and 1 hold the media byte followed by 0xFF fill, three bytes in FAT12 and four in
    // FAT16.
    EXPECT_EQ(floppy.bytes()[0], 0xF0);
    EXPECT_EQ(floppy.bytes()[1], 0xFF);
    EXPECT_EQ(floppy.bytes()[2], 0xFF);
    // The 1.44M table spans 9 sectors of 512 bytes.
    EXPECT_EQ(floppy.bytes().size(), 9u * 512);
    EXPECT_EQ(floppy.FreeClusters(), 2847u);

    VolumeLayout big;
    big.type = FatType::kFat16;
    big.clusterCount = 5000;
    big.fatBytes = 10240;
    const FatTable disk = FatTable::Formatted(big, 0xF8);
    EXPECT_EQ(disk.bytes()[0], 0xF8);
    EXPECT_EQ(disk.bytes()[1], 0xFF);
    EXPECT_EQ(disk.bytes()[2], 0xFF);
    EXPECT_EQ(disk.bytes()[3], 0xFF);
    EXPECT_EQ(disk.FreeClusters(), 5000u);
}

TEST(FollowChain, EndsAtTheEndMarkOrAtTheFirstFault) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
        std::uint32_t first;
        std::uint32_t limit;
        std::vector<std::uint32_t> clusters;
        ChainError error;
    };
    // Each chain lists the clusters visited before the fault, so a chain starting at 0 has none;
    // with a limit of 2 the walk stops after clusters 2 and 3, before it meets the link back to 2,
    // and reports no error.
    const Case cases[] = {
        {"sound", {{2, 3}, {3, 7}, {7, 0xFFF}}, 2, 100, {2, 3, 7}, ChainError::kNone},
        {"end mark FF8", {{4, 0xFF8}}, 4, 100, {4}, ChainError::kNone},
        {"loop", {{2, 3}, {3, 4}, {4, 2}}, 2, 100, {2, 3, 4}, ChainError::kLoop},
        {"loop onto itself", {{5, 5}}, 5, 100, {5}, ChainError::kLoop},
        {"out of range", {{2, 3}, {3, 0x800}}, 2, 100, {2, 3}, ChainError::kOutOfRange},
        {"reserved value", {{2, 0xFF0}}, 2, 100, {2}, ChainError::kOutOfRange},
        {"cluster 1", {{2, 1}}, 2, 100, {2}, ChainError::kOutOfRange},
        {"free cluster in chain", {{2, 3}, {3, 0}}, 2, 100, {2, 3}, ChainError::kBroken},
        {"bad cluster in chain", {{2, 0xFF7}}, 2, 100, {2}, ChainError::kBroken},
        {"starts at 0", {}, 0, 100, {}, ChainError::kBroken},
        {"limit before the fault", {{2, 3}, {3, 2}}, 2, 2, {2, 3}, ChainError::kNone},
    };
    // Each case starts from an empty FAT12 table, so every cluster it does not link reads as free.
    for (const Case& c : cases) {
        FatTable table(FatType::kFat12, 300, std::vector<std::uint8_t>(512));
        for (const auto& [from, to] : c.links) table.SetEntry(from, to);
        const Chain chain = FollowChain(table, c.first, c.limit);
        EXPECT_EQ(chain.clusters, c.clusters) << c.what;
        EXPECT_EQ(chain.error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace fat
