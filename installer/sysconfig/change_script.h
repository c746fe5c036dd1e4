// The change script, section [IniChange] of the INSTALL.INI copied into the target directory,
// and the names and paths the configuration-change step derives from it. Plain functions of
// plain values, so that every rule can be tested without a dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace installer::sysconfig {

inline constexpr char kChangeSection[] = "IniChange";
// Limits of the script's change lines and names (characters, without the terminating zero).
inline constexpr int kChangeLineMax = 998;
inline constexpr int kIniNameMax = 255;
inline constexpr int kBackupExtensionMax = 3;
// The change lines of one file are numbered from 1 to this.
inline constexpr int kChangeLinesPerFile = 100;

// The list texts of the two DOS files.
inline constexpr char kConfigSys[] = "CONFIG.SYS";
inline constexpr char kAutoexecBat[] = "AUTOEXEC.BAT";

// Joins a directory and a name with one backslash (none added after a directory that ends in
// one, such as "C:\").
std::string JoinDosPath(std::string_view directory, std::string_view name);

// INSTALL.INI in the target directory.
std::string ChangeScriptPath(std::string_view targetDirectory);

// Whether a list text names CONFIG.SYS or AUTOEXEC.BAT (letter case ignored): such a file is
// changed in memory and written on acceptance; anything else is an INI file.
bool IsDosFile(std::string_view fileName);

// The key of change line `m` of the listed file: ConfigSys<m>, AutoexecBat<m>, or Ini<n>_<m> for
// INI file number `iniNumber`.
std::string ChangeLineKey(std::string_view fileName, int iniNumber, int m);
// The key of the name of INI file number `n`.
std::string IniNameKey(int n);

// Where the listed file lies: C:\ for the DOS files, the Windows folder for WIN.INI and
// SYSTEM.INI, the target directory for every other INI file. Never cut: a path that is too long
// for DOS fails when it is opened, rather than naming another file.
std::string ReviewedFilePath(std::string_view fileName, std::string_view windowsDirectory,
                             std::string_view targetDirectory);

// The backup copy of `path`: same directory and base name, extension `extension`.
std::string BackupPath(std::string_view path, std::string_view extension);

// An INI change line "Section,Key,Value": the value is everything after the second comma and may
// hold commas itself. Nothing for a line with fewer than two commas, which changes nothing.
struct IniChange {
    std::string section;
    std::string key;
    std::string value;
};
std::optional<IniChange> SplitIniChange(std::string_view line);

}  // namespace installer::sysconfig
