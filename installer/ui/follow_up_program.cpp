#include "installer/ui/follow_up_program.h"

#include <string>

#include "installer/resources/installer_messages.h"
#include "installer/state/ids.h"
#include "installer/state/program.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/script_files.h"
#include "platform/machine/win_exec.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

void StartFollowUpProgram(MainDialog& dialog, int k) {
    const std::string& setting =
        k == 1 ? SetupScript.ConfigProgramName1 : SetupScript.ConfigProgramName2;
    const std::string line =
        installer::FollowUpCommandLine(setting, dialog.CurrentDisk, dialog.InstallerDirectory,
                                       dialog.TargetDirectory, SetupScript.AddDestDir != 0);
    if (WinExec(line.c_str(), SW_SHOWNORMAL) < 32) {
        installer::ShowFileMessage(dialog.HWindow, kStrCannotStartProgram, line, MB_ICONEXCLAMATION,
                                   MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    const HWND above = GetWindow(dialog.HWindow, GW_HWNDPREV);
    if (!IsNull(above)) ShowWindow(above, SW_SHOWNORMAL);
}
