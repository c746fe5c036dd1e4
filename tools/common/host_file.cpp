/*
 * Reads a file in 64 KiB blocks, appending each to `data`. `data` is cleared only after the open
 * succeeds, so a failed open leaves it as it was.
 */
#include "tools/common/host_file.h"

#include <cstdio>
#include <memory>

namespace tools {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& data) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) return false;
    data.clear();
    std::uint8_t block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, in.get())) > 0) {
        data.insert(data.end(), block, block + got);
    }
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    return std::ferror(in.get()) == 0;
}

}  // namespace tools
