// The host's main() of a Windows program of ours: the host options on the command line (the
// program's path, the machine, the frontend, --help), the lock a second copy meets, the module,
// the frontend (window or headless) and the run of the program's entry point, whose end by
// platform::ProgramEnd gives the exit status like a normal return.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/handles.h"
#include "platform/frontend/program_options.h"
#include "platform/frontend/program_runner.h"
#include "platform/user/program_end.h"

namespace frontend {

// What --help tells of a program besides the host options.
struct ProgramHelp {
    std::string about;     // what the program does, after the usage
    std::string heading;   // the heading of --program and the Windows command line
    std::string epilogue;  // the last lines (a second copy, the exit codes)
};

struct WindowsProgram {
    std::string name;            // the host command ("tessaro"), in messages and the usage
    std::string ownUsage = {};   // the program's own options in the usage ("[--plan [--json]]")
    std::string defaultProgram;  // its path as Windows reports it when --program is not given
    ProgramHelp help;
    Asks asks = Asks::kQuestions;
    // The host folders and files a running copy holds for its life: a copy that finds one of them
    // held by another gets that one as its previous instance. Asked after the machine is set up.
    std::function<std::vector<std::filesystem::path>(const ProgramOptions&)> instanceThings;
    // Announces the program's module (with its resources) under its program path.
    HINSTANCE (*announce)(std::string_view programPath) = nullptr;
    platform::WinMainProc winMain = nullptr;
};

// The usage lines of `program` (the host options every such program takes).
std::string UsageOf(const WindowsProgram& program);

// Runs `program` with the host command line `argc`/`argv` and returns the exit status: 2 after
// a mistake in the options (with the message and the usage on standard error), 0 after --help,
// otherwise the status of the program's run under the frontend the options choose.
int RunWindowsProgram(const WindowsProgram& program, int argc, char** argv);

}  // namespace frontend
