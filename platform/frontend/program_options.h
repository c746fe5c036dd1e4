// The options our Windows programs share on the host's command line besides the machine's and
// the frontend's: the program's own path as Windows reports it, the frontend's name, --help, and
// everything after "--" as the Windows command line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/result/result.h"
#include "platform/frontend/program_runner.h"

namespace frontend {

struct ProgramOptions {
    std::string program;      // --program DOSPATH (ANSI)
    std::string commandLine;  // after "--", the words joined by blanks (ANSI)
    bool help = false;
};

// Takes these options out of `args` (args[0] stays), leaving the others in their order;
// `options.program` keeps its value unless --program is given. A message for an option without
// its value (`args` is then unchanged).
result::Result<void> TakeProgramOptions(std::vector<std::string>& args, ProgramOptions& options);

// The part of --help on the host options: the machine's, the frontend's (with --ui), and under
// `heading` --program (with its default), "--" and --help.
std::string HostOptionsHelp(const std::string& heading, const std::string& defaultProgram);

// All of a program's host options for its main(): the program's, the machine's (the machine is
// set up) and the frontend's. Returns the exit code to end with at once (2 after a mistake, with
// the message and `usage` on standard error; 0 after --help, with `printHelp`'s text), or
// nothing to go on.
std::optional<int> TakeHostOptions(std::vector<std::string>& args, ProgramOptions& options,
                                   FrontendOptions& frontendOptions, const std::string& name,
                                   const std::string& usage,
                                   const std::function<void()>& printHelp);

}  // namespace frontend
