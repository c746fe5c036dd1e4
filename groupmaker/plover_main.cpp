// plover: the group maker PLOVER on a simulated machine, with the same host options as tessaro.
// Its own program path (by default C:\PLOVER\PLOVER.EXE) tells where PLOVER.INI lies; what
// follows "--" is the Windows command line, the directory the script's marker stands for.
#include <filesystem>
#include <string>
#include <vector>

#include "groupmaker/plover.h"
#include "platform/frontend/windows_program.h"
#include "platform/machine/host_path.h"
#include "platform/machine/machine.h"

namespace {

constexpr char kAbout[] =
    "\nRuns the group maker PLOVER (PLOVER.EXE) on a simulated machine: it adds the items that\n"
    "PLOVER.INI beside its program file lists to a Program Manager group of the machine.\nThe "
    "Windows command line is the directory that QUILLET20DIR stands for in the script.\n";

constexpr char kEpilogue[] =
    "\nA second plover for the same program folder while one runs ends at once with 0.\n"
    "\nExit codes:\n"
    "  0  PLOVER ended normally (also a refused second copy)\n"
    "  1  PLOVER.INI is missing\n"
    "  2  the run could not go on: an unanswered dialog, bad options\n";

// What a second copy meets: the script PLOVER.INI beside the program file (one per program
// folder), or the disk image that holds it. Nothing is held when there is no script: the program
// then ends at once with its message anyway.
std::vector<std::filesystem::path> ScriptOf(const frontend::ProgramOptions& options) {
    const std::string& programPath = options.program;
    const std::size_t slash = programPath.find_last_of("\\:");
    const std::string folder = slash == std::string::npos ? "" : programPath.substr(0, slash + 1);
    const auto resolved = dos::Resolve(folder + "PLOVER.INI");
    if (!resolved || !resolved->exists) return {};
    if (!resolved->OnImage()) return {resolved->host};
    const auto image = platform::CurrentMachine().DriveFolder(resolved->dos.drive);
    if (!image) return {};
    return {*image};
}

}  // namespace

int main(int argc, char** argv) {
    return frontend::RunWindowsProgram({.name = "plover",
                                        .defaultProgram = "C:\\PLOVER\\PLOVER.EXE",
                                        .help = {kAbout, "PLOVER", kEpilogue},
                                        // Its only dialog closes itself.
                                        .asks = frontend::Asks::kNothing,
                                        .instanceThings = &ScriptOf,
                                        .announce = &plover::AnnouncePloverModule,
                                        .winMain = &PloverMain},
                                       argc, argv);
}
