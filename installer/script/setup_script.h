// Reading the setup script INSTALL.INI into the session's record
// (installer/state/setup_script_record.h). The start-up reads four keys early (startup.h); the
// main dialog's initialisation reads the rest with LoadSetupScript.
#pragma once

#include <string>

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::script {

// Drive and directory of the running installer program (GetModuleFileName of the instance),
// without a trailing backslash, e.g. "A:" or "A:\SETUP".
std::string InstallerDirectory(const InstallSession& session);
// The script's full DOS path: InstallerDirectory with INSTALL.INI in place of the program's name.
std::string SetupScriptPath(const InstallSession& session);

// Reads the script into the session's record, keeping the keys the start-up read early; a
// machine without the video device (the start-up's probe) gets no VideoName. A missing script
// (kStrScriptMissing) or a work buffer that cannot be had (kStrNotEnoughMemory) ends the program
// at once (EndProgram); `owner` owns the boxes.
void LoadSetupScript(InstallSession& session, HWND owner);

}  // namespace installer::script
