/*
 * Plain functions that turn the script's list texts and the installation's directories into
 * profile key names, file paths and backup paths, and that split an INI change line into section,
 * key and value. None of them touch the disk. The dialogs call them with the list text of the file
 * under review and the target directory held in ChangeState.
 */
#include "installer/sysconfig/change_script.h"

#include "installer/script/script_values.h"

namespace installer::sysconfig {

using script::EqualIgnoringAsciiCase;

std::string JoinDosPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // An empty directory gives a rooted name: ("", "A.INI") yields "\A.INI". ("C:\", "A.INI")
    // yields "C:\A.INI", and ("C:\APP", "A.INI") yields "C:\APP\A.INI".
    if (path.empty() || path.back() != '\\') path += '\\';
    path += name;
    return path;
}

std::string ChangeScriptPath(std::string_view targetDirectory) {
    return JoinDosPath(targetDirectory, "INSTALL.INI");
}

bool IsDosFile(std::string_view fileName) {
    return EqualIgnoringAsciiCase(fileName, kConfigSys) ||
           EqualIgnoringAsciiCase(fileName, kAutoexecBat);
}

// `iniNumber` is read only for INI files: ("CONFIG.SYS", 7, 3) yields "ConfigSys3", and
// ("APP.INI", 2, 5) yields "Ini2_5".
std::string ChangeLineKey(std::string_view fileName, int iniNumber, int m) {
    if (EqualIgnoringAsciiCase(fileName, kConfigSys)) return "ConfigSys" + std::to_string(m);
    if (EqualIgnoringAsciiCase(fileName, kAutoexecBat)) return "AutoexecBat" + std::to_string(m);
    return "Ini" + std::to_string(iniNumber) + "_" + std::to_string(m);
}

std::string IniNameKey(int n) {
    return "Ini" + std::to_string(n) + "Name";
}

std::string ReviewedFilePath(std::string_view fileName, std::string_view windowsDirectory,
                             std::string_view targetDirectory) {
    // The DOS files always resolve to the root of drive C, whatever the two directories hold.
    if (IsDosFile(fileName)) return "C:\\" + std::string(fileName);
    if (EqualIgnoringAsciiCase(fileName, "win.ini") ||
        EqualIgnoringAsciiCase(fileName, "system.ini"))
        return JoinDosPath(windowsDirectory, fileName);
    return JoinDosPath(targetDirectory, fileName);
}

std::string BackupPath(std::string_view path, std::string_view extension) {
    // The dot is searched only after the last backslash or colon, so a dot in a directory name is
    // left alone. The name is cut at its first dot: "C:\WIN\SYSTEM.INI" with "BAK" gives
    // "C:\WIN\SYSTEM.BAK", "A.B.C" gives "A.BAK", and a name without a dot gets ".BAK" appended.
    const std::size_t slash = path.find_last_of("\\:");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.find('.', nameStart);
    std::string backup(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
    backup += '.';
    backup += extension;
    return backup;
}

std::optional<IniChange> SplitIniChange(std::string_view line) {
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    IniChange change;
    // Section and key are cut to 255 characters; the value is never cut. ",k,v" gives an empty
    // section, which the caller skips.
    change.section = std::string(line.substr(0, first)).substr(0, kIniNameMax);
    change.key = std::string(line.substr(first + 1, second - first - 1)).substr(0, kIniNameMax);
    change.value = std::string(line.substr(second + 1));
    return change;
}

}  // namespace installer::sysconfig
