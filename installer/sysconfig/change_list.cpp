/*
 * Reads the [IniChange] section of a setup script by path, one profile key per call, and keeps
 * nothing between calls. ScriptText cuts each text to its key's limit. ChangedFiles, IniNumberOf
 * and ChangeLinesOf walk Ini1Name to Ini<IniCount>Name in the same way, so the consent list and
 * the lookups for each file agree on the names.
 */
#include "installer/sysconfig/change_list.h"

#include "installer/script/script_values.h"
#include "installer/sysconfig/change_script.h"
#include "platform/base/codepage.h"
#include "platform/machine/profile_api.h"

namespace installer::sysconfig {

namespace {

std::string ScriptText(const std::string& scriptPath, const std::string& key, const char* def,
                       int limit) {
    // Room for `limit` characters plus the terminator. The count returned excludes the terminator,
    // so a longer value comes back cut to `limit` characters. A missing key yields `def`, so
    // BackUpExtension gives "pag".
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1);
    const int n = GetPrivateProfileString(kChangeSection, key.c_str(), def, buffer.data(),
                                          static_cast<int>(buffer.size()), scriptPath.c_str());
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace

short ChangeModeOf(const std::string& scriptPath) {
    return static_cast<short>(
        GetPrivateProfileInt(kChangeSection, "AskForIniChange", 0, scriptPath.c_str()));
}

std::string BackupExtensionOf(const std::string& scriptPath) {
    return ScriptText(scriptPath, "BackUpExtension", "pag", kBackupExtensionMax);
}

int IniCountOf(const std::string& scriptPath) {
    // The WORD cast keeps the count within 0 to 65535.
    return static_cast<WORD>(
        GetPrivateProfileInt(kChangeSection, "IniCount", 0, scriptPath.c_str()));
}

std::vector<std::string> ChangedFiles(const std::string& scriptPath) {
    std::vector<std::string> files;
    // A file counts as changed only when its first change line is non-empty.
    if (!ScriptText(scriptPath, "ConfigSys1", "", kChangeLineMax).empty())
        files.push_back(kConfigSys);
    if (!ScriptText(scriptPath, "AutoexecBat1", "", kChangeLineMax).empty())
        files.push_back(kAutoexecBat);
    const int count = IniCountOf(scriptPath);
    for (int n = 1; n <= count; ++n) {
        const std::string name = ScriptText(scriptPath, IniNameKey(n), "", kChangeLineMax);
        // An empty IniN name is skipped, so the list can be shorter than IniCount. Duplicate names
        // stay in the list.
        if (!name.empty()) files.push_back(codepage::AnsiUpper(name));
    }
    return files;
}

int IniNumberOf(const std::string& scriptPath, std::string_view fileName) {
    const int count = IniCountOf(scriptPath);
    for (int n = 1; n <= count; ++n) {
        const std::string name = ScriptText(scriptPath, IniNameKey(n), "", kChangeLineMax);
        // The first match wins, so with Ini2Name and Ini5Name both naming WIN.INI the result is 2.
        if (!name.empty() && script::EqualIgnoringAsciiCase(name, fileName)) return n;
    }
    return 0;
}

std::vector<std::string> ChangeLinesOf(const std::string& scriptPath, std::string_view fileName) {
    // CONFIG.SYS and AUTOEXEC.BAT need no INI number. An unknown INI file also gets 0.
    const int iniNumber = IsDosFile(fileName) ? 0 : IniNumberOf(scriptPath, fileName);
    std::vector<std::string> lines;
    // Exactly kChangeLinesPerFile entries are returned. A missing line stays as an empty string,
    // so line m is always at index m - 1.
    for (int m = 1; m <= kChangeLinesPerFile; ++m)
        lines.push_back(
            ScriptText(scriptPath, ChangeLineKey(fileName, iniNumber, m), "", kChangeLineMax));
    return lines;
}

}  // namespace installer::sysconfig
