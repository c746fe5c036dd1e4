// One copy of a volume's file allocation table: 12- or 16-bit entries, read and written, and
// the chains of clusters that hold files and directories. A chain that loops, leaves the
// volume's clusters or runs into a free or bad cluster is reported, never followed further.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "common/fat/volume_layout.h"

namespace fat {

inline constexpr std::uint32_t kFreeCluster = 0;

class FatTable {
  public:
    // `bytes` is one FAT as it lies on the disk; `clusterCount` as the layout gives it.
    FatTable(FatType type, std::uint32_t clusterCount, std::vector<std::uint8_t> bytes);
    // A fresh table for a formatted volume: the media byte in entry 0, entry 1 all ones, every
    // cluster free.
    static FatTable Formatted(const VolumeLayout& layout, std::uint8_t media);

    FatType type() const { return type_; }
    std::uint32_t clusterCount() const { return clusterCount_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // The entry of `cluster` (0 to clusterCount + 1); 0 for a cluster the table does not hold.
    std::uint32_t Entry(std::uint32_t cluster) const;
    void SetEntry(std::uint32_t cluster, std::uint32_t value);
    // The value that ends a chain (0xFFF or 0xFFFF); values from 0xFF8 (0xFFF8) up do.
    std::uint32_t EndOfChain() const;
    bool IsEndOfChain(std::uint32_t value) const;
    // The clusters marked free.
    std::uint32_t FreeClusters() const;

  private:
    FatType type_;
    std::uint32_t clusterCount_;
    std::vector<std::uint8_t> bytes_;
};

enum class ChainError {
    kNone,
    kLoop,        // the chain comes back to a cluster it has passed
    kOutOfRange,  // a cluster number the volume does not have
    kBroken,      // a free or bad cluster inside the chain
};

struct Chain {
    std::vector<std::uint32_t> clusters;  // the clusters up to the first fault
    ChainError error = ChainError::kNone;
};

// The chain that starts at `first`, followed for at most `limit` clusters (a file needs no
// more than its size fills).
Chain FollowChain(const FatTable& table, std::uint32_t first,
                  std::uint32_t limit = std::numeric_limits<std::uint32_t>::max());

}  // namespace fat
