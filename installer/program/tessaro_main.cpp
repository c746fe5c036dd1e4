// tessaro: the installer on a simulated machine. The host options choose the machine, the
// frontend and the installer's own program path; what follows "--" is the Windows command line.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "installer/resources/installer_resources.h"
#include "installer/startup/startup.h"
#include "platform/frontend/windows_program.h"
#include "platform/machine/machine.h"

namespace {

constexpr char kAbout[] =
    "\nRuns the installer (INSTALL.EXE) on a simulated machine. The setup script INSTALL.INI is "
    "read\nfrom the installer's own folder, by default the disk in drive A.\n";

constexpr char kEpilogue[] =
    "\nPlan:\n"
    "  --plan               write nothing: run up to Ok as usual (answers, target,\n"
    "                       options), then print what the installation would do:\n"
    "                       per disk each file with its destination, size and\n"
    "                       option, the archives with their members, the joins,\n"
    "                       the lines for CONFIG.SYS, AUTOEXEC.BAT and the INI\n"
    "                       files, the group items and the follow-up programs.\n"
    "                       Without --answers the defaults are accepted. Status 0\n"
    "                       when the run would install everything, else 1\n"
    "  --json               with --plan: the plan as one JSON document\n"
    "\nA second tessaro on the same machine while one runs shows \"Installation kann nur "
    "einmal\nausgef\xc3\xbchrt werden !\" and ends with 0.\n"
    "\nExit codes:\n"
    "  0  installed (\"Erfolgreich installiert !\"); also a refused second copy\n"
    "  1  a fatal error: the setup script is missing, memory ran out, a file could\n"
    "     not be read or written, a damaged archive\n"
    "  2  the run could not go on: the headless frontend ended it (an unanswered\n"
    "     dialog), bad options, no display and no answers\n"
    "  3  the user left before any installation started\n"
    "  4  the installation was not completed (\"Installation erfolgte "
    "unvollst\xc3\xa4ndig !\")\n";

// A second copy is one that would write to the same folders: every fixed drive of the machine
// that shows a host folder is held, however the machine is described (a machine folder, or
// drives on the command line). No lock file is made; a copy that crashes frees its drives.
std::vector<std::filesystem::path> MachineDrives(const frontend::ProgramOptions&) {
    return platform::CurrentMachine().FolderDrives();
}

// Takes --plan and --json out of the host options (those before "--"); a plan that is given no
// answers accepts the defaults.
struct PlanOptions {
    bool plan = false;
    bool json = false;
};
PlanOptions TakePlanOptions(std::vector<std::string>& args) {
    PlanOptions options;
    const auto end = std::find(args.begin(), args.end(), "--");
    bool answered = false;
    std::vector<std::string> kept;
    for (auto it = args.begin(); it != end; ++it) {
        if (*it == "--plan") {
            options.plan = true;
            continue;
        }
        if (*it == "--json") {
            options.json = true;
            continue;
        }
        if (*it == "--accept-defaults" || *it == "--answers" || it->starts_with("--answers="))
            answered = true;
        kept.push_back(*it);
    }
    if (options.plan && !answered) kept.push_back("--accept-defaults");
    kept.insert(kept.end(), end, args.end());
    args = std::move(kept);
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    const PlanOptions plan = TakePlanOptions(args);
    frontend::WindowsProgram program{.name = "tessaro",
                                     .ownUsage = "[--plan [--json]]",
                                     .defaultProgram = "A:\\INSTALL.EXE",
                                     .help = {kAbout, "Installer", kEpilogue},
                                     .instanceThings = &MachineDrives,
                                     .announce = &installer::resources::AnnounceInstallerModule,
                                     .winMain = &installer::startup::TessaroMain};
    if (plan.json && !plan.plan) {
        std::cerr << "tessaro: --json needs --plan\n" << frontend::UsageOf(program);
        return 2;
    }
    if (plan.plan) {
        // A plan reads and writes nothing that a running installer could spoil: it holds no lock.
        program.instanceThings = nullptr;
        program.winMain = plan.json ? &installer::startup::TessaroPlanJsonMain
                                    : &installer::startup::TessaroPlanMain;
    }
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(arg.data());
    return frontend::RunWindowsProgram(program, static_cast<int>(pointers.size()), pointers.data());
}
