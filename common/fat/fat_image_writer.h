// Writes a FAT12/FAT16 floppy image from a list of files: the boot sector with the format's BPB,
// both FATs, the root directory with a volume label, subdirectories with their "." and ".."
// entries, and every file in consecutive clusters. Also says beforehand whether files fit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/fat/boot_sector.h"
#include "common/fat/volume_layout.h"
#include "common/result/result.h"

namespace fat {

// Where a file goes and how large it is: what the space it takes depends on.
struct FileShape {
    std::vector<std::string> folders;  // below the root, outermost first
    std::uint64_t size = 0;
};

// The clusters and root entries a set of files takes, the folders they need included.
struct SpaceUse {
    std::uint64_t clusters = 0;
    std::uint64_t rootEntries = 0;
};

// `withLabel` counts the root entry of a volume label.
SpaceUse SpaceFor(std::span<const FileShape> files, std::uint32_t bytesPerCluster, bool withLabel);
bool Fits(const SpaceUse& use, const VolumeLayout& layout);

struct FileToWrite {
    std::vector<std::string> folders;  // DOS names, capitals
    std::string name;                  // DOS 8.3 name, capitals
    std::vector<std::uint8_t> data;
    std::uint16_t time = 0;  // DOS words
    std::uint16_t date = 0;
    std::uint8_t attributes = 0x20;  // archive
};

struct ImageOptions {
    std::string label;  // at most 11 characters, capitals; empty: no label
    std::uint32_t volumeId = 0;
    std::uint16_t time = 0;  // of the label and the folders
    std::uint16_t date = 0;
};

// The image of `format` holding `files` (folders are made as the files need them, in order),
// or the reason there is none (a name that is no 8.3 name, a full disk).
result::Result<std::vector<std::uint8_t>> WriteFatImage(const FloppyFormat& format,
                                                        const std::vector<FileToWrite>& files,
                                                        const ImageOptions& options);

}  // namespace fat
