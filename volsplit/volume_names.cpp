#include "volsplit/volume_names.h"

namespace volsplit {

std::string BaseName(const std::string& outputPath) {
    const std::size_t slash = outputPath.find_last_of('/');
    std::string name = slash == std::string::npos ? outputPath : outputPath.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string FollowerName(const std::string& base, std::int64_t k) {
    return base + "." + std::to_string(k);
}

std::int64_t VolumeCount(std::int64_t fileSize, std::int64_t cutSize) {
    return (fileSize + cutSize - 1) / cutSize;
}

}  // namespace volsplit
