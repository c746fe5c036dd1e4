// VOLSPLIT: wraps an LHA archive in one installation volume, or cuts it into a chain of volumes
// of a given size. Exit status: 0 success, 1 an error (after its message), 2 the usage text.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace volsplit {

// Runs the tool with `args` (without the program name). The usage text goes to `out`, error
// messages to `err`. Follow-on volumes are created in the current directory.
int RunVolsplit(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace volsplit
