/*
 * Reads the [InstallOptions] section of a setup script through profile calls, filling the
 * session's option choice and finding which option line names a file. Disk 1 (or 0) reads the
 * script beside the installer, later disks the copy in the given directory. Default states are
 * loaded only until OptionsShown is set, so later reads never overwrite what the user chose in the
 * dialog. The kilobyte sizes of unchosen options become a negative byte total added to the
 * expected size.
 */
#include "installer/engine/install_options.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "installer/engine/display_paths.h"
#include "installer/script/setup_script.h"
#include "platform/base/codepage.h"
#include "platform/machine/profile_api.h"

namespace installer::engine {

namespace {

constexpr char kSection[] = "InstallOptions";

}  // namespace

std::string OptionScriptFor(const InstallSession& session, unsigned disk,
                            std::string_view directory) {
    if (disk <= 1) return JoinDosPath(script::InstallerDirectory(session), "INSTALL.INI");
    return ScriptCopyIn(directory);
}

std::string ScriptCopyIn(std::string_view directory) {
    return JoinDosPath(directory, "INSTALL.INI");
}

std::string OptionTitle(int n, const std::string& script) {
    std::string text = ReadOptionText(OptionKey("Opt%dText", n), 49, script);
    // "Tools,1" gives "Tools"; a text of one character gives an empty title.
    text.resize(text.size() >= 2 ? text.size() - 2 : 0);
    return text;
}

std::string OptionLineTitle(const std::string& line) {
    // A line without a comma is shown whole.
    return line.substr(0, line.find(','));
}

std::string ReadOptionText(const std::string& key, int limit, const std::string& file) {
    // One byte more than `limit` for the terminating zero, so a limit of 49 reads at most 49
    // characters; `length` excludes the terminator.
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1);
    const int length = GetPrivateProfileString(kSection, key.c_str(), "", buffer.data(),
                                               static_cast<int>(buffer.size()), file.c_str());
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

UINT ReadOptionInt(const std::string& key, const std::string& file) {
    // A missing key or script reads as 0, so such a script has no options.
    return GetPrivateProfileInt(kSection, key.c_str(), 0, file.c_str());
}

std::string OptionKey(const char* pattern, int n) {
    char key[32];
    // Keys longer than 31 characters are truncated by snprintf.
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

std::string OptionKey(const char* pattern, int n, int m) {
    char key[32];
    std::snprintf(key, sizeof key, pattern, n, m);
    return key;
}

void LoadOptionDefaults(InstallSession& session, unsigned disk, std::string_view directory) {
    LoadOptionDefaultsFrom(session, OptionScriptFor(session, disk, directory));
}

void LoadOptionDefaultsFrom(InstallSession& session, const std::string& script) {
    OptionChoice& choice = session.options;
    if (choice.OptionsShown) return;
    choice.OptionCount = static_cast<WORD>(ReadOptionInt("OptionCount", script));
    // Only up to kOptionsMax states are filled, while OptionCount keeps the script's value.
    const int count = std::min<int>(choice.OptionCount, kOptionsMax);
    for (int n = 1; n <= count; ++n) {
        // "Tools,0" gives state 0 (not chosen); "Tools,1" gives state 1.
        const std::string text = ReadOptionText(OptionKey("Opt%dText", n), 49, script);
        // An empty text has no state of its own; the option is then chosen like one whose last
        // character is anything but '0'.
        choice.OptionState[static_cast<std::size_t>(n - 1)] =
            (!text.empty() && text.back() == '0') ? 0 : 1;
    }
}

std::optional<OptionLine> FindOptionLine(InstallSession& session, std::string_view path,
                                         const std::string& script) {
    const int count =
        std::min<int>(static_cast<int>(ReadOptionInt("OptionCount", script)), kOptionsMax);
    // A line matches when it contains this name anywhere, both compared in upper case.
    const std::string name = codepage::AnsiUpper(FileNamePart(path));
    const OptionChoice& choice = session.options;
    for (int n = 1; n <= count; ++n) {
        // Ensures the states are loaded before they are read; it changes nothing once OptionsShown
        // is set.
        LoadOptionDefaultsFrom(session, script);
        for (int m = 1; m <= kOptionLinesMax; ++m) {
            const std::string line =
                ReadOptionText(OptionKey("Opt%dFiles%d", n, m), kOptionLineLimit, script);
            // An option's lines end at the first empty or missing key, so lines after a gap are
            // never read.
            if (line.empty()) break;
            if (codepage::AnsiUpper(line).find(name) == std::string::npos) continue;
            const bool chosen = choice.OptionState[static_cast<std::size_t>(n - 1)] == 1 &&
                                choice.LineSelected[static_cast<std::size_t>(n - 1)]
                                                   [static_cast<std::size_t>(m - 1)] != 0;
            // The first line naming the file decides, even when it is not chosen.
            return OptionLine{n, m, chosen};
        }
    }
    return std::nullopt;
}

LONG UnchosenOptionBytes(InstallSession& session) {
    // The expected size always comes from disk 1's script.
    const std::string script = OptionScriptFor(session, 1, "");
    const int count =
        std::min<int>(static_cast<int>(ReadOptionInt("OptionCount", script)), kOptionsMax);
    LoadOptionDefaults(session, 1, "");
    LONG total = 0;
    for (int n = 1; n <= count; ++n) {
        // Only options in state 0 subtract their size.
        if (session.options.OptionState[static_cast<std::size_t>(n - 1)] != 0) continue;
        const DWORD size = ReadOptionInt(OptionKey("Opt%dSize", n), script);
        // Opt2Size=300 subtracts 300 * 1024 = 307200 bytes.
        total -= static_cast<LONG>(size * 1024);
    }
    return total;
}

}  // namespace installer::engine
