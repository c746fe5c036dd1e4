// tessaro: the installer on a simulated machine. The host options choose the machine, the
// frontend and the installer's own program path; what follows "--" is the Windows command line.
#include <filesystem>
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

}  // namespace

int main(int argc, char** argv) {
    return frontend::RunWindowsProgram({.name = "tessaro",
                                        .defaultProgram = "A:\\INSTALL.EXE",
                                        .help = {kAbout, "Installer", kEpilogue},
                                        .instanceThings = &MachineDrives,
                                        .announce = &installer::resources::AnnounceInstallerModule,
                                        .winMain = &installer::startup::TessaroMain},
                                       argc, argv);
}
