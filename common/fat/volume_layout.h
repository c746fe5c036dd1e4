// Where the parts of a FAT volume lie, computed from its BPB: the FATs, the root directory,
// the data area and its clusters, and whether the FAT has 12- or 16-bit entries.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/fat/boot_sector.h"
#include "common/result/result.h"

namespace fat {

enum class FatType { kFat12, kFat16 };

// Volumes with fewer clusters than this have a FAT12; with fewer than kMaxFat16Clusters, FAT16.
inline constexpr std::uint32_t kMaxFat12Clusters = 4084;
inline constexpr std::uint32_t kMaxFat16Clusters = 65524;
inline constexpr std::uint32_t kFirstCluster = 2;
inline constexpr std::uint32_t kDirectoryEntrySize = 32;

struct VolumeLayout {
    FatType type = FatType::kFat12;
    std::uint32_t bytesPerSector = 512;
    std::uint32_t bytesPerCluster = 512;
    std::uint64_t fatOffset = 0;  // the first FAT, in bytes from the start of the image
    std::uint32_t fatBytes = 0;   // the size of one FAT
    std::uint32_t fatCount = 0;
    std::uint64_t rootOffset = 0;
    std::uint32_t rootEntries = 0;
    std::uint64_t dataOffset = 0;    // cluster 2
    std::uint32_t clusterCount = 0;  // clusters 2 to clusterCount + 1 exist
    std::uint64_t volumeBytes = 0;   // what the BPB says the volume holds

    std::uint32_t RootBytes() const { return rootEntries * kDirectoryEntrySize; }
    // The highest cluster number a file may use.
    std::uint32_t LastCluster() const { return clusterCount + kFirstCluster - 1; }
    bool IsDataCluster(std::uint32_t cluster) const {
        return cluster >= kFirstCluster && cluster <= LastCluster();
    }
    std::uint64_t ClusterOffset(std::uint32_t cluster) const {
        return dataOffset + std::uint64_t{cluster - kFirstCluster} * bytesPerCluster;
    }
};

// The layout the BPB describes, or the reason there is none: the areas do not
// fit in the volume or it has too many clusters for FAT16. A FAT too small for all clusters
// limits the clusters to those it can number.
result::Result<VolumeLayout> ComputeLayout(const BiosParameterBlock& bpb);

// The layout of an image: from the BPB in its boot sector when that is plausible and fits,
// otherwise from the standard floppy format of the image's size (disks of the first DOS
// versions have no BPB). `firstSector` is the start of the image (as much of its first 512
// bytes as it has). The reason there is none when neither applies.
result::Result<VolumeLayout> ImageLayout(std::span<const std::uint8_t> firstSector,
                                         std::uint64_t imageSize);

}  // namespace fat
