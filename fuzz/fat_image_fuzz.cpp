// Feeds arbitrary bytes to the FAT image reader as a disk image: opens it, walks every
// directory (passing over the cycles a damaged disk may have), reads every file, looks up the
// names of the root and reads the label and the free space. Every read must stay inside the
// input.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/fat/fat_image.h"
#include "fuzz/fuzz_image.h"

namespace {

// The walk is the harness's, not the reader's: a damaged disk can name the same clusters from
// thousands of entries, so the work per input is bounded here to keep each run short.
struct Budget {
    std::uint64_t bytes = 8u << 20;
    int directories = 512;
};

constexpr int kMaxDepth = 16;

void Walk(fat::FatImage& image, std::uint32_t cluster, std::set<std::uint32_t>& seen, int depth,
          Budget& budget) {
    if (budget.directories-- <= 0 || !seen.insert(cluster).second) return;
    const auto entries = image.ReadDirectory(cluster);
    if (!entries) return;
    std::vector<std::uint8_t> buffer(4096);
    for (const fat::DirectoryEntry& entry : *entries) {
        const std::string name = fat::DisplayName(entry.name);
        if (entry.IsVolumeLabel() || name == "." || name == "..") continue;
        if (entry.IsDirectory()) {
            if (depth < kMaxDepth) Walk(image, entry.firstCluster, seen, depth + 1, budget);
            continue;
        }
        const fat::ImageFile file = image.OpenFile(entry);
        for (std::uint64_t offset = 0; offset < entry.size && budget.bytes >= buffer.size();
             offset += buffer.size()) {
            budget.bytes -= buffer.size();
            if (!image.ReadFile(file, offset, buffer)) break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = OpenFuzzImage(data, size);
    if (!image) return 0;
    image->VolumeLabel();
    image->FreeClusters();
    if (const auto root = image->ReadDirectory(fat::kRootDirectory)) {
        for (std::size_t i = 0; i < root->size() && i < 16; ++i) {
            const std::vector<std::string> path = {fat::DisplayName((*root)[i].name), "X.TXT"};
            static_cast<void>(image->Lookup(std::span(path).first(1)));
            static_cast<void>(image->Lookup(path));
        }
    }
    std::set<std::uint32_t> seen;
    Budget budget;
    Walk(*image, fat::kRootDirectory, seen, 0, budget);
    return 0;
}
