// The disk sequence: asks for each disk after the first, checks its marker diskno.N and walks its
// tree, mirroring the directories below the target and handing every file to the placement.
#pragma once

#include <string>

#include "installer/engine/run_context.h"

namespace installer::engine {

// Walks the directory named by `pattern` (a directory followed by "\*.*") and everything below
// it; at depth 1 it first makes sure the right disk is in the drive and, when the disk's root is
// done, moves on to the next disk.
void WalkDisk(RunContext& run, const std::string& pattern);

enum class Subdirectory { Ready, NotMade };

// Makes the target-side directory of `directory` (a directory on the disk, no trailing
// backslash): Ready when it exists or was made, NotMade after its message
// (kStrCannotMakeDirectory).
Subdirectory MakeTargetSubdirectory(RunContext& run, const std::string& directory);

}  // namespace installer::engine
