// VOLSPLIT: wraps an LHA archive in one installation volume, or cuts it into a chain of volumes
// of a given size. Exit status: 0 success, 1 an error (after its message), 2 the usage text.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace volsplit {

// Where the tool's texts go: the program writes them to standard output and error, tests keep them.
using TextSink = std::function<void(std::string_view)>;

// Runs the tool with `args` (without the program name). The usage text goes to `out`, error
// messages to `err`. Follow-on volumes are created in the current directory.
int RunVolsplit(std::span<const std::string> args, const TextSink& out, const TextSink& err);

}  // namespace volsplit
