#include "common/fat/volume_layout.h"

#include <algorithm>

namespace fat {

std::optional<VolumeLayout> ComputeLayout(const BiosParameterBlock& bpb, std::string& error) {
    VolumeLayout layout;
    layout.bytesPerSector = bpb.bytesPerSector;
    layout.bytesPerCluster = std::uint32_t{bpb.bytesPerSector} * bpb.sectorsPerCluster;
    layout.fatCount = bpb.fatCount;
    layout.fatBytes = std::uint32_t{bpb.sectorsPerFat} * bpb.bytesPerSector;
    layout.rootEntries = bpb.rootEntries;
    const std::uint64_t sector = bpb.bytesPerSector;
    const std::uint64_t rootSectors = (layout.RootBytes() + sector - 1) / sector;
    const std::uint64_t firstRootSector =
        bpb.reservedSectors + std::uint64_t{bpb.fatCount} * bpb.sectorsPerFat;
    const std::uint64_t firstDataSector = firstRootSector + rootSectors;
    if (layout.bytesPerCluster == 0 || firstDataSector >= bpb.totalSectors) {
        error = "the boot sector's areas do not fit in the volume";
        return std::nullopt;
    }
    layout.fatOffset = bpb.reservedSectors * sector;
    layout.rootOffset = firstRootSector * sector;
    layout.dataOffset = firstDataSector * sector;
    layout.volumeBytes = std::uint64_t{bpb.totalSectors} * sector;
    const std::uint64_t clusters = (bpb.totalSectors - firstDataSector) / bpb.sectorsPerCluster;
    if (clusters == 0) {
        error = "the volume has no room for data";
        return std::nullopt;
    }
    if (clusters > kMaxFat16Clusters) {
        error = "the volume has too many clusters for FAT12 or FAT16";
        return std::nullopt;
    }
    layout.type = clusters <= kMaxFat12Clusters ? FatType::kFat12 : FatType::kFat16;
    // Clusters the FAT has no entry for cannot be used.
    const std::uint64_t entries = layout.type == FatType::kFat12
                                      ? std::uint64_t{layout.fatBytes} * 2 / 3
                                      : std::uint64_t{layout.fatBytes} / 2;
    if (entries <= kFirstCluster) {
        error = "the FAT is too small";
        return std::nullopt;
    }
    layout.clusterCount = static_cast<std::uint32_t>(std::min(clusters, entries - kFirstCluster));
    return layout;
}

std::optional<VolumeLayout> ImageLayout(std::span<const std::uint8_t> firstSector,
                                        std::uint64_t imageSize, std::string& error) {
    if (const auto boot = DecodeBootSector(firstSector)) {
        if (auto layout = ComputeLayout(boot->bpb, error)) return layout;
    } else {
        error = "the boot sector holds no disk parameters";
    }
    if (const FloppyFormat* format = FloppyFormatBySize(imageSize)) {
        std::string unused;
        return ComputeLayout(format->bpb, unused);
    }
    error = "not a FAT disk image: " + error + ", and " + std::to_string(imageSize) +
            " bytes is not the size of a standard floppy";
    return std::nullopt;
}

}  // namespace fat
