// Walks arbitrary bytes as a disk image the way the installer walks a disk: a directory is
// listed by its path, every subdirectory is entered by its name, every file is looked up and
// read by its path, and nothing remembers where the walk has been. The reader must make a tree of
// any image: every name it lists a DOS name (nothing that could lead out of its directory), and
// every directory reached by one path only, so that such a walk ends after one visit per
// directory. A directory reached twice (a cycle, clusters shared between directories, two
// entries of one name) or a name that is no DOS name is a finding.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/fat/fat_image.h"
#include "fuzz/fuzz_image.h"

namespace {

// A DOS path holds at most 38 levels; deeper ones are not walked, as no DOS program could.
constexpr std::size_t kMaxDepth = 40;
constexpr std::size_t kReadBytes = 4096;

void Walk(fat::FatImage& image, std::vector<std::string>& path, std::set<std::uint32_t>& visited) {
    const auto cluster = image.FindDirectory(path);
    if (!cluster) return;
    if (!visited.insert(*cluster).second) __builtin_trap();  // a second path to a directory
    const auto entries = image.ReadDirectory(*cluster);
    if (!entries) return;
    std::vector<std::uint8_t> buffer(kReadBytes);
    for (const fat::DirectoryEntry& entry : *entries) {
        if (entry.IsVolumeLabel()) continue;
        if (!fat::IsValidShortName(entry.name)) __builtin_trap();
        const std::string name = fat::DisplayName(entry.name);
        if (name == "." || name == "..") continue;
        path.push_back(name);
        if (entry.IsDirectory()) {
            if (path.size() < kMaxDepth) Walk(image, path, visited);
        } else if (const auto found = image.Lookup(path)) {
            static_cast<void>(image.ReadFile(image.OpenFile(*found), 0, buffer));
        }
        path.pop_back();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = OpenFuzzImage(data, size);
    if (!image) return 0;
    std::vector<std::string> path;
    std::set<std::uint32_t> visited;
    Walk(*image, path, visited);
    return 0;
}
