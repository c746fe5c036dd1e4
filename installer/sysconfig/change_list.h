// What the change script (the [IniChange] section of a setup script) asks of the step: its mode,
// the files it changes and the lines it adds to each. Read here for the consent dialog, each
// review, and a plan of the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installer::sysconfig {

// AskForIniChange of the script `scriptPath`.
short ChangeModeOf(const std::string& scriptPath);
// BackUpExtension ("pag" when missing), at most 3 characters.
std::string BackupExtensionOf(const std::string& scriptPath);
// IniCount.
int IniCountOf(const std::string& scriptPath);

// The files the script changes, as the consent dialog lists them: CONFIG.SYS and AUTOEXEC.BAT
// when their first line is there, then the name of each INI file in upper case.
std::vector<std::string> ChangedFiles(const std::string& scriptPath);

// The lowest n of the script's Ini<n>Name that names `fileName` (letter case ignored); 0 for none.
int IniNumberOf(const std::string& scriptPath, std::string_view fileName);

// The change lines 1 to 100 of the listed file `fileName` (empty ones included: they add nothing).
std::vector<std::string> ChangeLinesOf(const std::string& scriptPath, std::string_view fileName);

}  // namespace installer::sysconfig
