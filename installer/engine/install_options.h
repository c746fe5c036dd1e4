// The installation options: up to ten options of the setup script, each with lines of files that
// the detail dialog lets the user deselect. The choice is the session's
// (installer/state/option_choice.h); the run asks whether a file is chosen and how many
// bytes the options not chosen account for.
#pragma once

#include <optional>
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
// The same from the setup script `script`.
void LoadOptionDefaultsFrom(InstallSession& session, const std::string& script);

// The option line of `script` that names the file of `path` (the first one decides), and whether
// it installs the file: its option is chosen and the line selected.
struct OptionLine {
    int option = 0;  // from 1
    int line = 0;    // from 1
    bool chosen = false;
};
std::optional<OptionLine> FindOptionLine(InstallSession& session, std::string_view path,
                                         const std::string& script);
// Minus the sizes of the options not chosen (zero or negative).
LONG UnchosenOptionBytes(InstallSession& session);

// The copy of the setup script in `directory` (the target directory), which the run places there
// from disk 1 and reads for the later disks.
std::string ScriptCopyIn(std::string_view directory);

// Option `n`'s title: "Opt%dText" without its last two characters (the comma and the default
// state).
std::string OptionTitle(int n, const std::string& script);
// What an option line shows in the detail dialog: the text before its first comma.
std::string OptionLineTitle(const std::string& line);

// The longest option line the run reads.
inline constexpr int kOptionLineLimit = 998;

// Profile reads of the setup script `file` in [InstallOptions].
std::string ReadOptionText(const std::string& key, int limit, const std::string& file);
UINT ReadOptionInt(const std::string& key, const std::string& file);
// "Opt%dText" and the like.
std::string OptionKey(const char* pattern, int n);
std::string OptionKey(const char* pattern, int n, int m);

}  // namespace installer::engine
