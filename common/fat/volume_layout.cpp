/*
 * Turns a boot sector's BPB into the byte offsets and sizes of a FAT12 or FAT16 volume.
 * ComputeLayout works the areas out in sectors in this order: reserved sectors, the FATs, the root
 * directory, then the data. It rejects layouts that do not fit and picks the FAT width from the
 * cluster count. ImageLayout tries the image's own BPB first and falls back on a standard floppy
 * format chosen by the image's size.
 */
#include "common/fat/volume_layout.h"

#include <algorithm>

namespace fat {

result::Result<VolumeLayout> ComputeLayout(const BiosParameterBlock& bpb) {
    VolumeLayout layout;
    layout.bytesPerSector = bpb.bytesPerSector;
    layout.bytesPerCluster = std::uint32_t{bpb.bytesPerSector} * bpb.sectorsPerCluster;
    layout.fatCount = bpb.fatCount;
    layout.fatBytes = std::uint32_t{bpb.sectorsPerFat} * bpb.bytesPerSector;
    layout.rootEntries = bpb.rootEntries;
    const std::uint64_t sector = bpb.bytesPerSector;
    // The root directory is rounded up to whole sectors: 224 entries of 32 bytes are 7168 bytes,
    // which is 14 sectors of 512.
    const std::uint64_t rootSectors = (layout.RootBytes() + sector - 1) / sector;
    const std::uint64_t firstRootSector =
        bpb.reservedSectors + std::uint64_t{bpb.fatCount} * bpb.sectorsPerFat;
    const std::uint64_t firstDataSector = firstRootSector + rootSectors;
    if (layout.bytesPerCluster == 0 || firstDataSector >= bpb.totalSectors)
        return result::Error("the boot sector's areas do not fit in the volume");
    layout.fatOffset = bpb.reservedSectors * sector;
    layout.rootOffset = firstRootSector * sector;
    layout.dataOffset = firstDataSector * sector;
    layout.volumeBytes = std::uint64_t{bpb.totalSectors} * sector;
    // Worked example, a 1.44 MB floppy: 1 reserved sector plus 2 FATs of 9 sectors puts the root
    // at sector 19 and the data at 33, leaving 2880 - 33 = 2847 one-sector clusters, which is
    // FAT12.
    const std::uint64_t clusters = (bpb.totalSectors - firstDataSector) / bpb.sectorsPerCluster;
    if (clusters == 0) return result::Error("the volume has no room for data");
    if (clusters > kMaxFat16Clusters)
        return result::Error("the volume has too many clusters for FAT12 or FAT16");
    layout.type = clusters <= kMaxFat12Clusters ? FatType::kFat12 : FatType::kFat16;
    // Clusters the FAT has no entry for cannot be used.
    const std::uint64_t entries = layout.type == FatType::kFat12
                                      ? std::uint64_t{layout.fatBytes} * 2 / 3
                                      : std::uint64_t{layout.fatBytes} / 2;
    // A FAT12 entry takes 1.5 bytes and a FAT16 entry 2, and the first two entries are reserved.
    // So a 9-sector FAT12 numbers 4608 * 2 / 3 - 2 = 3070 clusters, which is more than the 2847 in
    // the example above.
    if (entries <= kFirstCluster) return result::Error("the FAT is too small");
    layout.clusterCount = static_cast<std::uint32_t>(std::min(clusters, entries - kFirstCluster));
    return layout;
}

result::Result<VolumeLayout> ImageLayout(std::span<const std::uint8_t> firstSector,
                                         std::uint64_t imageSize) {
    std::string why = "the boot sector holds no disk parameters";
    if (const auto boot = DecodeBootSector(firstSector)) {
        auto layout = ComputeLayout(boot->bpb);
        if (layout) return layout;
        why = layout.error();
    }
    if (const FloppyFormat* format = FloppyFormatBySize(imageSize))
        return ComputeLayout(format->bpb);
    return result::Error("not a FAT disk image: " + why + ", and " + std::to_string(imageSize) +
                         " bytes is not the size of a standard floppy");
}

}  // namespace fat
