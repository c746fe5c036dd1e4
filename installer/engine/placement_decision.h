// Whether a file found on a disk is installed, why, and into which directory: the options, the
// fixed list of the setup script, and the script itself. Both the run and its plan ask here.
#pragma once

#include <optional>
#include <string>

#include "installer/engine/run_effects.h"
#include "installer/state/install_session.h"

namespace installer::engine {

struct RunContext;

// Which files of the disks the placement installs: those the options choose (when the script
// enables options), or every one.
enum class FileSelection { ByOptions, Every };

struct PlacementDecision {
    PlacementReason reason;
    std::string directory;  // where the file goes (before the kind of file is known)
};

// The decision for the disk file `path` at the run's disk, depth and target directory; nothing
// when the file is not installed. The lookups stop at the first yes: only a file chosen by the
// fixed list alone is sent where that list says, and the script never is, since the later disks
// read it in the target.
std::optional<PlacementDecision> DecidePlacement(RunContext& run, const std::string& path,
                                                 FileSelection selection);

// The setup script whose options and fixed list decide the files of the disk in the drive: the
// one beside the installer for disk 1, its copy in the target for the later disks.
std::string DecidingScript(RunContext& run);

// A file that the fixed File list of `script` names, with the Windows or system folder when its
// Dir entry begins with WIN or SYS.
struct FixedEntry {
    std::optional<std::string> folder;
};
std::optional<FixedEntry> FindFixedEntry(const std::string& script, const std::string& path);

}  // namespace installer::engine
