// The archive tool's commands: list, test and extract LHA archives, bare or in installation
// volumes (whole or split), with the installer's own reader.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lzhtool {

// Exit statuses.
inline constexpr int kAllFine = 0;
inline constexpr int kMemberFailed = 1;
inline constexpr int kFatal = 2;

// Runs one command line (without the program name); returns the exit status.
int RunLzhTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lzhtool
