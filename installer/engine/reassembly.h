// The joining of split archives after the last disk: for each archive of the script its pieces,
// which the placement collected side by side in the target directory, are joined into one
// archive (written beside the first piece under a fresh name, and put in its place only when
// whole), which is moved into its subdirectory, unpacked there and removed.
#pragma once

#include <string>
#include <string_view>

#include "installer/engine/run_context.h"

namespace installer::engine {

void ReassembleArchives(RunContext& run);

// A PfadFuerArchive entry that stays below the target directory: relative, no drive, no "..".
bool IsSubdirectoryBelowTarget(std::string_view subdirectory);

}  // namespace installer::engine
