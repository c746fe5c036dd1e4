// Help (button 998): the script's help file in the help program, and its end with the installer.
#include "installer/engine/run_state.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/script_files.h"
#include "platform/machine/win_help.h"

namespace installer::ui {

void OpenHelp(MainDialog& dialog) {
    InstallSession& session = dialog.Session();
    const RunState& run = session.run;
    const std::string path = LocateScriptFile(session.Script().Hilfedatei, run.CurrentDisk,
                                              run.InstallerDirectory, run.TargetDirectory);
    session.helpWindowOpened = WinHelp(HWND{}, path.c_str(), HELP_INDEX, 0);
}

void QuitHelp(const InstallSession& session) {
    WinHelp(HWND{}, session.Script().Hilfedatei.c_str(), HELP_QUIT, 0);
}

}  // namespace installer::ui
