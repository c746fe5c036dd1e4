// The installation options: up to ten options of the setup script, each with lines of files that
// the detail dialog lets the user deselect. The choice is the session's
// (installer/state/option_choice.h); the run asks whether a file is chosen and how many
// bytes the options not chosen account for.
#pragma once

#include <string>
#include <string_view>

#include "installer/state/install_session.h"
#include "installer/state/option_choice.h"
#include "platform/base/win_types.h"

namespace installer::engine {

// The script consulted for `disk`: beside the installer for disk 1 (or 0), else INSTALL.INI in
// `directory` (where the first disk's script was placed).
std::string OptionScriptFor(const InstallSession& session, unsigned disk,
                            std::string_view directory);

// Reads OptionCount and each option's default state, unless the dialog froze them.
void LoadOptionDefaults(InstallSession& session, unsigned disk, std::string_view directory);
// Whether the file of `path` is named in a selected line of a chosen option; the first line that
// names it decides.
bool IsOptionFile(InstallSession& session, std::string_view path, unsigned disk,
                  std::string_view directory);
// Minus the sizes of the options not chosen (zero or negative).
LONG UnchosenOptionBytes(InstallSession& session);

// Profile reads of the setup script `file` in [InstallOptions].
std::string ReadOptionText(const std::string& key, int limit, const std::string& file);
UINT ReadOptionInt(const std::string& key, const std::string& file);
// "Opt%dText" and the like.
std::string OptionKey(const char* pattern, int n);
std::string OptionKey(const char* pattern, int n, int m);

}  // namespace installer::engine
