// Plain computations on the setup script's values, kept apart from the profile calls so that they
// can be tested on their own.
#pragma once

#include <string>
#include <string_view>

#include "common/profile/script_list.h"
#include "installer/script/setup_script.h"
#include "platform/base/win_types.h"

namespace installer::script {

// The script's lists are split as the disk tools split them.
using profile::SplitScriptList;

// The decimal conversion of a long: leading blanks, an optional sign, then decimal digits;
// anything else ends the number; no digits give 0. Wraps like a 32-bit long.
LONG ParseLongDecimal(std::string_view text);

// Drive and directory of a program path, without the trailing backslash ("A:\SETUP\INSTALL.EXE"
// gives "A:\SETUP"; "A:\INSTALL.EXE" gives "A:").
std::string ProgramDirectory(std::string_view programPath);
// The path with INSTALL.INI in place of the program's own name and extension.
std::string ScriptPathBeside(std::string_view programPath);
// The installer's directory, a backslash and the name and extension of `name` (a drive or
// directory written in it is ignored).
std::string FileBesideInstaller(std::string_view installerDirectory, std::string_view name);

// Equal without regard to the case of the letters A to Z only.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace installer::script
