// plover: the group maker PLOVER on a simulated machine, with the same host options as tessaro.
// Its own program path (by default C:\PLOVER\PLOVER.EXE) tells where PLOVER.INI lies; what
// follows "--" is the Windows command line, the directory the script's marker stands for.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "groupmaker/plover.h"
#include "platform/frontend/program_options.h"
#include "platform/frontend/program_runner.h"
#include "platform/machine/host_lock.h"
#include "platform/machine/host_path.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_options.h"
#include "platform/user/window.h"

namespace {

constexpr char kUsage[] =
    "usage: plover [--machine DIR | --disk DIR... --drive L=DIR...] [--ui window|headless]\n"
    "              [--scale N] [--answers FILE] [--transcript FILE] [--snapshots DIR]\n"
    "              [--accept-defaults] [--program DOSPATH]\n"
    "              [-- WINDOWS-COMMAND-LINE]\n";

constexpr char kDefaultProgram[] = "C:\\PLOVER\\PLOVER.EXE";

void PrintHelp() {
    std::cout << kUsage
              << "\nRuns the group maker PLOVER (PLOVER.EXE) on a simulated machine: it adds the "
                 "items that\nPLOVER.INI beside its program file lists to a Program Manager group "
                 "of the machine.\nThe Windows command line is the directory that QUILLET20DIR "
                 "stands for in the script.\n"
              << frontend::HostOptionsHelp("PLOVER", kDefaultProgram)
              << "\nA second plover for the same program folder while one runs ends at once "
                 "with 0.\n"
                 "\nExit codes:\n"
                 "  0  PLOVER ended normally (also a refused second copy)\n"
                 "  1  PLOVER.INI is missing\n"
                 "  2  the run could not go on: an unanswered dialog, bad options\n";
}

// The lock that tells a second copy that one runs: on the script PLOVER.INI beside the program
// file (one per program folder), or on the disk image that holds it. Nothing is locked when
// there is no script: the program then ends at once with its message anyway.
std::optional<platform::HostLock> LockScriptOf(const std::string& programPath) {
    const std::size_t slash = programPath.find_last_of("\\:");
    const std::string folder = slash == std::string::npos ? "" : programPath.substr(0, slash + 1);
    const auto resolved = dos::Resolve(folder + "PLOVER.INI");
    if (!resolved || !resolved->exists) return std::nullopt;
    std::filesystem::path what = resolved->host;
    if (resolved->OnImage()) {
        const auto image = platform::CurrentMachine().DriveFolder(resolved->dos.drive);
        if (!image) return std::nullopt;
        what = *image;
    }
    return std::optional<platform::HostLock>(std::in_place, what, platform::HostLock::Wait::kNo);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    frontend::ProgramOptions options;
    options.program = kDefaultProgram;
    frontend::FrontendOptions frontendOptions;
    if (const auto code =
            frontend::TakeHostOptions(args, options, frontendOptions, "plover", kUsage, &PrintHelp))
        return *code;
    const std::optional<platform::HostLock> lock = LockScriptOf(options.program);
    const HINSTANCE instance = plover::AnnouncePloverModule(options.program);
    // Another copy holds the lock: Windows would hand this one its previous instance.
    const HINSTANCE previous = lock && lock->Busy() ? instance : HINSTANCE{};
    return frontend::RunProgram(
        frontendOptions,
        [&] { return PloverMain(instance, previous, options.commandLine.c_str(), SW_SHOWNORMAL); },
        frontend::Asks::kNothing);
}
