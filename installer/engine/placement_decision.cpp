/*
 * Decides whether a file on a disk is installed, and into which directory, from the setup script:
 * the script itself, a chosen option line, the fixed File and Dir lists, or the rule that every
 * file goes. DecidingScript picks which copy of the script is read for the disk in the drive.
 * FindFixedEntry pairs a name in the File list with the Dir entry at the same comma position.
 * DecidePlacement combines these into a reason and a directory, which by default mirrors the disk
 * layout below the target.
 */
#include "installer/engine/placement_decision.h"

#include <array>

#include "installer/engine/display_paths.h"
#include "installer/engine/install_options.h"
#include "installer/engine/run_context.h"
#include "platform/base/codepage.h"
#include "platform/machine/windows_info.h"

namespace installer::engine {

namespace {

// Both the File and the Dir text are read up to this many characters.
constexpr int kFixedListLimit = 998;

std::string WindowsFolder(bool system) {
    std::array<char, 256> buffer{};
    const UINT length =
        system ? GetSystemDirectory(buffer.data(), 256) : GetWindowsDirectory(buffer.data(), 256);
    // When the buffer is too small, GetWindowsDirectory and GetSystemDirectory return the size
    // they would need. A length of 256 or more therefore gives an empty string, as does a zero on
    // failure.
    return std::string(buffer.data(), length < 256 ? length : 0);
}

bool IsInstallScript(const std::string& path) {
    // Matches anywhere in the path, and only in all-lower or all-upper spelling.
    return path.find("install.ini") != std::string::npos ||
           path.find("INSTALL.INI") != std::string::npos;
}

}  // namespace

std::optional<FixedEntry> FindFixedEntry(const std::string& script, const std::string& path) {
    const std::string name = FileNamePart(path);
    const std::string list = codepage::AnsiUpper(ReadOptionText("File", kFixedListLimit, script));
    // An empty or missing File list means no file is fixed.
    if (list.empty()) return std::nullopt;
    const std::size_t at = list.find(name);
    if (at == std::string::npos) return std::nullopt;
    // The position in the File list is the number of commas before the match. In
    // File=A.DLL,B.EXE,C.HLP, B.EXE lies after one comma, so the second Dir entry applies.
    std::size_t commas = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (list[i] == ',') ++commas;
    const std::string dirs = ReadOptionText("Dir", kFixedListLimit, script);
    std::size_t start = 0;
    for (std::size_t n = 0; n < commas; ++n) {
        const std::size_t comma = dirs.find(',', start);
        // A Dir list too short for the position: the entry is missing, neither WIN nor SYS.
        if (comma == std::string::npos) return FixedEntry{};
        start = comma + 1;
    }
    // The entry runs to the end of the Dir text, so only its beginning is compared, with letter
    // case as written. With Dir=APP,WIN,SYS and position 1, this leaves WIN,SYS, which picks the
    // Windows folder.
    const std::string_view entry = std::string_view(dirs).substr(start);
    if (entry.starts_with("WIN")) return FixedEntry{WindowsFolder(false)};
    if (entry.starts_with("SYS")) return FixedEntry{WindowsFolder(true)};
    // Any other Dir entry still counts as a hit in the fixed list, but without a folder, so the
    // file goes to the mirrored directory.
    return FixedEntry{};
}

std::string DecidingScript(RunContext& run) {
    const RunState& s = run.state;
    // Disks 0 and 1 read the script beside the installer. Later disks ask the effects, so a plan
    // can name a script in place of the copy the run would have placed in the target.
    return s.CurrentDisk <= 1 ? OptionScriptFor(run.session, s.CurrentDisk, s.TargetDirectory)
                              : run.effects.ScriptInTarget(s.TargetDirectory);
}

std::optional<PlacementDecision> DecidePlacement(RunContext& run, const std::string& path,
                                                 FileSelection selection) {
    const RunState& s = run.state;
    // The parent of the file's last DirectoryDepth path components, appended to the target, so the
    // disk's subdirectories are rebuilt below it.
    const std::string mirrored = ParentPart(WithoutTrailingBackslash(s.TargetDirectory) +
                                            LastComponents(path, s.DirectoryDepth));
    const std::string script = DecidingScript(run);
    // A file the fixed list sends to the Windows or system directory goes there itself, without
    // its disk subdirectory.
    const auto fixedDirectory = [&](const FixedEntry& entry) {
        // A folder equal to the target adds nothing, so the mirrored directory is kept.
        return entry.folder && *entry.folder != s.TargetDirectory ? *entry.folder : mirrored;
    };
    if (run.session.Script().EnableOptions && selection == FileSelection::ByOptions) {
        if (IsInstallScript(path)) return PlacementDecision{{PlacementRule::Script}, mirrored};
        // An option line that exists but is not chosen does not end the search; the fixed list may
        // still install the file.
        if (const auto line = FindOptionLine(run.session, path, script); line && line->chosen)
            return PlacementDecision{{PlacementRule::Option, line->option, line->line}, mirrored};
        if (const auto fixed = FindFixedEntry(script, path))
            return PlacementDecision{{PlacementRule::FixedList}, fixedDirectory(*fixed)};
        // Under options, a file that no lookup chooses is not installed.
        return std::nullopt;
    }
    if (IsInstallScript(path)) return PlacementDecision{{PlacementRule::Script}, mirrored};
    // Every file is installed; the fixed list still says where.
    const PlacementReason reason{selection == FileSelection::Every ? PlacementRule::Installer
                                                                   : PlacementRule::Every};
    if (const auto fixed = FindFixedEntry(script, path))
        return PlacementDecision{reason, fixedDirectory(*fixed)};
    return PlacementDecision{reason, mirrored};
}

}  // namespace installer::engine
