// The joining of split archives after the last disk: for each archive of the script its pieces,
// which the placement collected side by side in the target directory, are joined into one
// archive (written beside the first piece under a fresh name, and put in its place only when
// whole), which is moved into its subdirectory, unpacked there and removed.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/volume/volume_header.h"
#include "installer/engine/run_context.h"

namespace installer::engine {

void ReassembleArchives(RunContext& run);

// A PfadFuerArchive entry that stays below the target directory: relative, no drive, no "..".
bool IsSubdirectoryBelowTarget(std::string_view subdirectory);

// An archive of the script's [ArcDateien] list: its name (that of its first piece) and the
// subdirectory of the target it is unpacked into ("" for the target itself). The list ends at
// the first entry the script does not supply.
struct ArchiveToJoin {
    std::string name;
    std::string subdirectory;
};
std::vector<ArchiveToJoin> ArchivesToJoin(const SetupScriptRecord& script);

// Where the archive is unpacked: the target, or its subdirectory.
std::string JoinedArchiveDirectory(const std::string& target, const std::string& subdirectory);

// The step from a piece to the next in a chain: the name its header gives, the end of the chain,
// or a break (a name that would reach outside the target, or one met before: a loop). `visited`
// holds the names so far in upper case, the archive's own first.
struct ChainStep {
    enum class Kind { Next, End, Broken };
    Kind kind = Kind::End;
    std::string next;
};
ChainStep NextPiece(const volume::VolumeHeader& header, std::set<std::string>& visited);

}  // namespace installer::engine
