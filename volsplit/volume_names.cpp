/*
 * Derives volume names and counts for a split archive, delegating base and follower naming to the
 * volume piece rules after removing any directory.
 */
#include "volsplit/volume_names.h"

#include "common/volume/piece_names.h"

namespace volsplit {

std::string BaseName(const std::string& outputPath) {
    const std::size_t slash = outputPath.find_last_of('/');
    // With no slash, the whole path is passed on.
    return volume::PieceBase(slash == std::string::npos ? outputPath
                                                        : outputPath.substr(slash + 1));
}

std::string FollowerName(const std::string& base, std::int64_t k) {
    return volume::FollowerName(base, static_cast<std::size_t>(k));
}

std::int64_t VolumeCount(std::int64_t fileSize, std::int64_t cutSize) {
    // Rounds up: size 10, cut 4 gives 13/4 = 3.
    return (fileSize + cutSize - 1) / cutSize;
}

}  // namespace volsplit
