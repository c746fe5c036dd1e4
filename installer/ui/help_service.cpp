// Help (button 998): the script's help file in the help program, and its end with the installer.
#include "installer/engine/run_state.h"
#include "installer/state/program.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/script_files.h"
#include "platform/machine/win_help.h"

void OpenHelp(MainDialog& dialog) {
    const std::string path =
        installer::LocateScriptFile(SetupScript.Hilfedatei, dialog.CurrentDisk,
                                    dialog.InstallerDirectory, dialog.TargetDirectory);
    HelpWindowOpened = WinHelp(HWND{}, path.c_str(), HELP_INDEX, 0);
}

void QuitHelp() {
    WinHelp(HWND{}, SetupScript.Hilfedatei.c_str(), HELP_QUIT, 0);
}
