/*
 * Holds one FAT as raw bytes and reads or writes single entries in it. FAT12 packs two entries
 * into three bytes, and FAT16 uses two bytes per entry. Formatted gives an empty table with the
 * two reserved entries set. FollowChain walks entries from a first cluster and stops at an end
 * mark, a fault or a length limit.
 */
#include "common/fat/fat_table.h"

#include "common/bytes/little_endian.h"

namespace fat {
namespace {

// Entries at or above these values end a chain; the bad-cluster marks lie just below them.
constexpr std::uint32_t kFat12End = 0xFF8;
constexpr std::uint32_t kFat16End = 0xFFF8;
constexpr std::uint32_t kFat12Bad = 0xFF7;
constexpr std::uint32_t kFat16Bad = 0xFFF7;

// FAT12 packs two entries into three bytes: entry n starts at byte n * 3 / 2, in the low
// twelve bits of the word there for even n and in the high twelve bits for odd n.
std::size_t Fat12Offset(std::uint32_t cluster) {
    // Example: cluster 4 starts at byte 6 and cluster 5 at byte 7, so the two share bytes 6 to 8.
    return static_cast<std::size_t>(cluster) * 3 / 2;
}

}  // namespace

FatTable::FatTable(FatType type, std::uint32_t clusterCount, std::vector<std::uint8_t> bytes)
    : type_(type), clusterCount_(clusterCount), bytes_(std::move(bytes)) {}

FatTable FatTable::Formatted(const VolumeLayout& layout, std::uint8_t media) {
    FatTable table(layout.type, layout.clusterCount, std::vector<std::uint8_t>(layout.fatBytes));
    // Entry 0 is the end-of-chain value with its low byte replaced by the media byte, so media F0h
    // gives FF0h on FAT12. The zeroed bytes leave every other cluster free.
    table.SetEntry(0, (table.EndOfChain() & ~0xFFu) | media);
    table.SetEntry(1, table.EndOfChain());
    return table;
}

std::uint32_t FatTable::Entry(std::uint32_t cluster) const {
    if (type_ == FatType::kFat16) {
        const std::size_t at = std::size_t{cluster} * 2;
        // A cluster beyond the table reads as 0, the free value.
        return at + 2 <= bytes_.size() ? byteorder::Le16(bytes_, at) : 0;
    }
    const std::size_t at = Fat12Offset(cluster);
    if (at + 2 > bytes_.size()) return 0;
    const std::uint16_t word = byteorder::Le16(bytes_, at);
    // Example: with bytes 23h 61h 45h at 6 to 8, cluster 4 reads word 6123h masked to 123h, and
    // cluster 5 reads word 4561h shifted to 456h.
    return (cluster & 1) != 0 ? word >> 4 : word & 0xFFFu;
}

void FatTable::SetEntry(std::uint32_t cluster, std::uint32_t value) {
    if (type_ == FatType::kFat16) {
        const std::size_t at = std::size_t{cluster} * 2;
        // A write past the table is dropped silently, and FAT16 keeps only the low 16 bits of
        // value.
        if (at + 2 <= bytes_.size())
            byteorder::PutLe16(bytes_, at, static_cast<std::uint16_t>(value));
        return;
    }
    const std::size_t at = Fat12Offset(cluster);
    if (at + 2 > bytes_.size()) return;
    const std::uint16_t word = byteorder::Le16(bytes_, at);
    const std::uint16_t entry = static_cast<std::uint16_t>(value & 0xFFFu);
    // The nibble kept belongs to the neighbouring entry: an odd entry keeps the low four bits of
    // its word, an even one the high four.
    byteorder::PutLe16(bytes_, at,
                       (cluster & 1) != 0
                           ? static_cast<std::uint16_t>((word & 0x000Fu) | (entry << 4))
                           : static_cast<std::uint16_t>((word & 0xF000u) | entry));
}

std::uint32_t FatTable::EndOfChain() const {
    return type_ == FatType::kFat12 ? 0xFFFu : 0xFFFFu;
}

bool FatTable::IsEndOfChain(std::uint32_t value) const {
    // On FAT12, FF7h (bad) is not an end, while FF8h to FFFh all are.
    return value >= (type_ == FatType::kFat12 ? kFat12End : kFat16End);
}

std::uint32_t FatTable::FreeClusters() const {
    std::uint32_t free = 0;
    // Only data clusters are counted, since the reserved entries 0 and 1 lie below kFirstCluster.
    for (std::uint32_t cluster = kFirstCluster; cluster < kFirstCluster + clusterCount_; ++cluster)
        if (Entry(cluster) == kFreeCluster) ++free;
    return free;
}

Chain FollowChain(const FatTable& table, std::uint32_t first, std::uint32_t limit) {
    Chain chain;
    // Highest valid cluster number; passed is indexed directly by cluster number, so it needs last
    // + 1 slots.
    const std::uint32_t last = table.clusterCount() + kFirstCluster - 1;
    const std::uint32_t bad = table.type() == FatType::kFat12 ? kFat12Bad : kFat16Bad;
    std::vector<bool> passed(std::size_t{last} + 1);
    std::uint32_t cluster = first;
    // Reaching limit stops the walk without an error, even if the chain goes on.
    while (chain.clusters.size() < limit) {
        // The range test comes first, so a first cluster of 0 yields an empty chain marked broken.
        if (cluster < kFirstCluster || cluster > last) {
            // 0 or the bad mark gives kBroken. Any other number outside the range, such as 1 or a
            // value above last, gives kOutOfRange.
            chain.error = cluster == kFreeCluster || cluster == bad ? ChainError::kBroken
                                                                    : ChainError::kOutOfRange;
            break;
        }
        if (passed[cluster]) {
            chain.error = ChainError::kLoop;
            break;
        }
        passed[cluster] = true;
        chain.clusters.push_back(cluster);
        const std::uint32_t next = table.Entry(cluster);
        // The end test is made on the next value, so an end mark itself is never range-checked.
        if (table.IsEndOfChain(next)) break;
        cluster = next;
    }
    return chain;
}

}  // namespace fat
