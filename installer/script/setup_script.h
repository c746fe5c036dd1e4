// Reading the setup script INSTALL.INI into the program's record SetupScript
// (installer/state/setup_script_record.h). The start-up reads four keys early (startup.h); the
// main dialog's initialisation fills the rest with LoadSetupScript.
#pragma once

#include <string>

#include "installer/state/program.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

// What the start-up's video probe stores in VideoName when the "avivideo" device is missing; the
// loader then leaves VideoName empty.
inline constexpr char kVideoProbeFailed[] = "FFAAIILLEEDD";

// Drive and directory of the running installer program (GetModuleFileName of the instance),
// without a trailing backslash, e.g. "A:" or "A:\SETUP".
std::string InstallerDirectory();
// The script's full DOS path: InstallerDirectory with INSTALL.INI in place of the program's name.
std::string SetupScriptPath();

// Fills SetupScript from the script. A missing script (kStrScriptMissing) or a work buffer that
// cannot be had (kStrNotEnoughMemory) ends the program at once (installer::EndProgram); `owner`
// owns the boxes.
void LoadSetupScript(HWND owner);
