// The placement of one file found on a disk: whether it is installed (options, the fixed list,
// the script itself), where it goes, and how: copied, unpacked at once as a whole-archive volume,
// or collected in the target directory as a piece of a split archive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/volume/volume_header.h"
#include "installer/engine/placement_decision.h"
#include "installer/engine/run_context.h"

namespace installer::engine {

// What became of a file handed to the placement.
enum class Placement {
    Handled,     // installed, or passed over because it is not to be installed
    Unreadable,  // it could not be opened or its header read (after a message)
};

// Places the file `path` through the run's effects, as DecidePlacement and the file's header
// say; `size` is the size the directory search reported.
Placement PlaceFile(RunContext& run, const std::string& path, std::uint32_t size,
                    engine::FileSelection selection = engine::FileSelection::ByOptions);

// What the machine's effects do with a placement: copy, unpack at once, or collect the piece.
void PlaceOnMachine(RunContext& run, const engine::FilePlacement& placement);

// Copies each file of `list` into `directory`. A replaced file is written beside the old one and
// put in its place only when complete. Hard errors show kStrCannotRead or kStrCannotWrite and end
// the program.
void CopyFiles(RunContext& run, const std::vector<std::string>& list, const std::string& directory);

enum class VolumeReadResult { Error, PlainFile, Volume };
// Reads the first 25 bytes of a disk file: a volume (header filled in), a plain file, or an error
// after kStrCannotOpen or kStrCannotRead with the path, shown over the run's view.
VolumeReadResult ReadVolumeHeader(const RunContext& run, const std::string& path,
                                  std::uint32_t listedSize, volume::VolumeHeader& header);

}  // namespace installer::engine
