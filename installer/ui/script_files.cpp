/*
 * Turns file names from the setup script into paths and command lines for the main dialog. A
 * trailing comma plus one character is split off as a conversion flag. A named file is placed
 * beside the installer before disk 2 and in the target directory from disk 2 on. A follow-up
 * setting is split at its first blank into a bare program name and its arguments.
 */
#include "installer/ui/script_files.h"

#include "installer/script/script_values.h"

namespace installer::ui {

namespace {

// Adds a backslash only when one is missing, so "C:\APP" and "C:\APP\" both give "C:\APP\NAME". An
// empty directory gives "\NAME".
std::string InDirectory(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + std::string(name);
}

}  // namespace

MarkedFileName TakeConversionMark(std::string_view fileName) {
    // Only a comma second from the end counts. "README.TXT,1" gives README.TXT with conversion,
    // "A,0" gives A without, and "A,12" is kept whole without conversion.
    if (fileName.size() >= 2 && fileName[fileName.size() - 2] == ',')
        return {std::string(fileName.substr(0, fileName.size() - 2)), fileName.back() != '0'};
    return {std::string(fileName), false};
}

std::string LocateScriptFile(std::string_view name, UINT currentDisk,
                             std::string_view installerDirectory,
                             std::string_view targetDirectory) {
    // Disk numbers 0 and 1 both count as before disk 2.
    if (currentDisk < 2) return script::FileBesideInstaller(installerDirectory, name);
    return InDirectory(targetDirectory, name);
}

std::string FollowUpCommandLine(std::string_view setting, UINT currentDisk,
                                std::string_view installerDirectory,
                                std::string_view targetDirectory, bool addDestDir) {
    const std::size_t blank = setting.find(' ');
    const std::string_view name = setting.substr(0, blank);
    const std::string_view arguments =
        blank == std::string_view::npos ? std::string_view{} : setting.substr(blank + 1);
    // For "D:\SUB\P.EXE /q", the name is cut at the last backslash or colon to P.EXE, placed in
    // the chosen directory, and followed by " /q". With no blank, the whole setting is the name.
    const std::size_t directoryEnd = name.find_last_of("\\:");
    const std::string_view bare =
        directoryEnd == std::string_view::npos ? name : name.substr(directoryEnd + 1);
    std::string line = InDirectory(currentDisk >= 2 ? targetDirectory : installerDirectory, bare);
    if (!arguments.empty()) line += " " + std::string(arguments);
    if (addDestDir) line += " " + std::string(targetDirectory);
    return line;
}

}  // namespace installer::ui
