// Names of the volumes of a split archive: the first keeps the output name, the followers are
// named by the rule of common/volume/piece_names.h (BASE.0, BASE.1, ...), created in the current
// directory under these bare names.
#pragma once

#include <cstdint>
#include <string>

namespace volsplit {

// The name part of `outputPath` without directory and extension ("out/DATA.LZH" gives "DATA").
std::string BaseName(const std::string& outputPath);

// The file name of follower k (k from 0).
std::string FollowerName(const std::string& base, std::int64_t k);

// The number of volumes needed for `fileSize` payload bytes cut into pieces of `cutSize`.
std::int64_t VolumeCount(std::int64_t fileSize, std::int64_t cutSize);

}  // namespace volsplit
