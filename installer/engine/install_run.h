// The install run: the main dialog's Ok. It checks and creates the target directory, checks the
// free space, walks the disks, joins the split archives and runs the completion steps.
#pragma once

#include <string>
#include <string_view>

#include "installer/engine/run_context.h"

namespace installer::engine {

// The handler of Ok.
void InstallRun(RunContext& run);

// The longest target directory the run accepts: a file name of 12 characters with its backslash
// must still fit a DOS path.
inline constexpr std::size_t kTargetDirectoryPathMax = 66;

// Whether `target` has the form drive, colon, backslash and is short enough for the paths built
// from it.
bool IsAcceptedTargetFormat(std::string_view target);

}  // namespace installer::engine
