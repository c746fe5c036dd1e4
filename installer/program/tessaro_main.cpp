// tessaro: the installer on a simulated machine. The host options choose the machine, the
// frontend and the installer's own program path; what follows "--" is the Windows command line.
#include <iostream>
#include <string>
#include <vector>

#include "installer/program/instance_lock.h"
#include "installer/resources/installer_resources.h"
#include "installer/startup/startup.h"
#include "platform/base/codepage.h"
#include "platform/frontend/program_options.h"
#include "platform/frontend/program_runner.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_options.h"
#include "platform/user/window.h"

namespace {

constexpr char kUsage[] =
    "usage: tessaro [--machine DIR | --disk DIR... --drive L=DIR...] [--ui window|headless]\n"
    "               [--scale N] [--answers FILE] [--transcript FILE] [--snapshots DIR]\n"
    "               [--accept-defaults] [--program DOSPATH]\n"
    "               [-- WINDOWS-COMMAND-LINE]\n";

constexpr char kDefaultProgram[] = "A:\\INSTALL.EXE";

void PrintHelp() {
    std::cout << kUsage
              << "\nRuns the installer (INSTALL.EXE) on a simulated machine. The setup script "
                 "INSTALL.INI is read\nfrom the installer's own folder, by default the disk in "
                 "drive A.\n"
              << frontend::HostOptionsHelp("Installer", kDefaultProgram)
              << "\nA second tessaro on the same machine while one runs shows \"Installation kann "
                 "nur einmal\nausgef\xc3\xbchrt werden !\" and ends with 0.\n"
                 "\nExit codes:\n"
                 "  0  installed (\"Erfolgreich installiert !\"); also a refused second copy\n"
                 "  1  a fatal error: the setup script is missing, memory ran out, a file could\n"
                 "     not be read or written, a damaged archive\n"
                 "  2  the run could not go on: the headless frontend ended it (an unanswered\n"
                 "     dialog), bad options, no display and no answers\n"
                 "  3  the user left before any installation started\n"
                 "  4  the installation was not completed (\"Installation erfolgte "
                 "unvollst\xc3\xa4ndig !\")\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    frontend::ProgramOptions options;
    options.program = kDefaultProgram;
    frontend::FrontendOptions frontendOptions;
    if (const auto code = frontend::TakeHostOptions(args, options, frontendOptions, "tessaro",
                                                    kUsage, &PrintHelp))
        return *code;
    const tessaro::InstanceLock lock(platform::CurrentMachine());
    const HINSTANCE instance = installer::AnnounceInstallerModule(options.program);
    // Another copy holds the lock: Windows would hand this one its previous instance.
    const HINSTANCE previous = lock.Held() ? HINSTANCE{} : instance;
    return frontend::RunProgram(frontendOptions, [&] {
        return TessaroMain(instance, previous, options.commandLine.c_str(), SW_SHOWNORMAL);
    });
}
