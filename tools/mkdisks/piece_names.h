// The names of a cut archive's pieces in the lines that choose it. The installer installs a disk
// file only when a chosen line names it, so a line that names only the archive (the name of its
// first piece) would leave the other pieces on the disks and the join would fail; the lines
// that name the archive get the names of its later pieces added.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdisks/disk_plan.h"
#include "tools/mkdisks/profile_text.h"
#include "tools/mkdisks/script_names.h"

namespace mkdisks {

// The longest line the installer reads of an option line or the fixed list.
inline constexpr std::size_t kChoosingLineLimit = 998;

// The new values of the lines that name a split archive and lack some of its pieces (each
// missing name added after the line's separator; every other line stays as written). A line
// that would grow past kChoosingLineLimit is a problem.
std::vector<ProfileSetting> PieceNameSettings(const ScriptNames& script,
                                              const std::vector<SplitArchive>& archives,
                                              std::vector<std::string>& problems);

}  // namespace mkdisks
