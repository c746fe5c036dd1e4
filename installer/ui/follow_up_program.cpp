/*
 * Starts one of the setup script's follow-up programs: a command line is built from the chosen
 * setting and from where the run stands, then handed to WinExec without waiting for it.
 */
#include "installer/ui/follow_up_program.h"

#include <string>

#include "installer/resources/installer_messages.h"
#include "installer/state/ids.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/script_files.h"
#include "platform/machine/win_exec.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

namespace installer::ui {

void StartFollowUpProgram(MainDialog& dialog, int k) {
    const InstallSession& session = dialog.Session();
    const SetupScriptRecord& script = session.Script();
    const RunState& run = session.run;
    // Any k other than 1 picks ConfigProgramName2.
    const std::string& setting = k == 1 ? script.ConfigProgramName1 : script.ConfigProgramName2;
    const std::string line = FollowUpCommandLine(setting, run.CurrentDisk, run.InstallerDirectory,
                                                 run.TargetDirectory, script.AddDestDir != 0);
    // WinExec returns a value below 32 when it fails; the message then shows the whole command
    // line that was tried.
    if (WinExec(line.c_str(), SW_SHOWNORMAL) < 32) {
        resources::ShowFileMessage(session, dialog.HWindow, kStrCannotStartProgram, line,
                                   MB_ICONEXCLAMATION, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    // After a successful start, the window just above the dialog in Z order, if there is one, is
    // shown in its normal state.
    const HWND above = GetWindow(dialog.HWindow, GW_HWNDPREV);
    if (!IsNull(above)) ShowWindow(above, SW_SHOWNORMAL);
}

}  // namespace installer::ui
