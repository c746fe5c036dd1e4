// Files and programs the setup script names for the main dialog's services: the conversion mark
// of a menu item's file name, where a named file is looked for, and the command line of a
// follow-up program. Plain functions of plain values.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win_types.h"

namespace installer::ui {

// A menu item's file name without its conversion mark ("README.TXT,1"), and whether the mark
// asks for the OEM-to-ANSI conversion (any mark character but the digit 0).
struct MarkedFileName {
    std::string name;
    bool convert = false;
};
MarkedFileName TakeConversionMark(std::string_view fileName);

// Where a file the script names is looked for: before disk 2, beside the installer under its
// base name and extension; from disk 2 on, in the target directory under the whole name.
std::string LocateScriptFile(std::string_view name, UINT currentDisk,
                             std::string_view installerDirectory, std::string_view targetDirectory);

// The command line of a follow-up program: the setting's name (without drive and directory) in
// the target directory from disk 2 on, otherwise beside the installer; then the setting's
// arguments (the text after its first blank); then, when `addDestDir`, the target directory.
std::string FollowUpCommandLine(std::string_view setting, UINT currentDisk,
                                std::string_view installerDirectory,
                                std::string_view targetDirectory, bool addDestDir);

}  // namespace installer::ui
