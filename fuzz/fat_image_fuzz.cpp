// Feeds arbitrary bytes to the FAT image reader as a disk image: opens it, walks every
// directory (passing over the cycles a damaged disk may have), reads every file and the label
// and counts the free space. Every read must stay inside the input.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/fat/fat_image.h"

namespace {

// Directories below this depth are not entered: a sound floppy never nests so deep, and a
// damaged one could otherwise chain directories through all its clusters.
constexpr int kMaxDepth = 16;

void Walk(fat::FatImage& image, std::vector<std::string>& path, std::set<std::uint32_t>& seen,
          int depth) {
    fat::ImageError error = fat::ImageError::kNone;
    const auto cluster = image.FindDirectory(path, error);
    if (!cluster || !seen.insert(*cluster).second) return;
    std::vector<fat::DirectoryEntry> entries;
    if (!image.ReadDirectory(*cluster, entries, error)) return;
    std::vector<std::uint8_t> buffer(4096);
    for (const fat::DirectoryEntry& entry : entries) {
        const std::string name = fat::DisplayName(entry.name);
        if (entry.IsVolumeLabel() || name == "." || name == "..") continue;
        path.push_back(name);
        if (entry.IsDirectory()) {
            if (depth < kMaxDepth) Walk(image, path, seen, depth + 1);
        } else {
            const auto found = image.Lookup(path, error);
            if (found) {
                const fat::ImageFile file = image.OpenFile(*found);
                for (std::uint64_t offset = 0; offset < found->size; offset += buffer.size())
                    if (!image.ReadFile(file, offset, buffer, error)) break;
            }
        }
        path.pop_back();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image =
        fat::FatImage::Open(fat::MemorySource(std::vector<std::uint8_t>(data, data + size)), error);
    if (!image) return 0;
    image->VolumeLabel();
    image->FreeClusters();
    std::vector<std::string> path;
    std::set<std::uint32_t> seen;
    Walk(*image, path, seen, 0);
    return 0;
}
