#include "installer/engine/file_placement.h"

#include <array>

#include "installer/engine/archive_extraction.h"
#include "installer/engine/copy_buffer.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/install_options.h"
#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/find.h"
#include "platform/machine/pending_file.h"
#include "platform/machine/profile_api.h"
#include "platform/machine/windows_info.h"
#include "platform/user/message_box.h"

namespace installer::engine {

namespace {

constexpr int kFixedListLimit = 998;

std::string ReadFixedList(const char* key, const std::string& script) {
    std::array<char, kFixedListLimit + 1> buffer{};
    const int length = GetPrivateProfileString("InstallOptions", key, "", buffer.data(),
                                               static_cast<int>(buffer.size()), script.c_str());
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string WindowsFolder(bool system) {
    std::array<char, 256> buffer{};
    const UINT length =
        system ? GetSystemDirectory(buffer.data(), 256) : GetWindowsDirectory(buffer.data(), 256);
    return std::string(buffer.data(), length < 256 ? length : 0);
}

bool IsInstallScript(const std::string& path) {
    return path.find("install.ini") != std::string::npos ||
           path.find("INSTALL.INI") != std::string::npos;
}

// Ends the program after a hard copy error. The half-written copy goes with `output`, so
// nothing truncated is left where a good file stood or none was.
[[noreturn]] void FailCopy(const RunContext& run, bool reading, const std::string& shownPath,
                           dos::PendingFile& output) {
    output.Discard();
    if (reading)
        ShowReadError(run, shownPath);
    else
        ShowWriteError(run, shownPath);
    EndProgram(kFatalExitCode);
}

void CopyOne(RunContext& run, const std::string& source, const std::string& directory) {
    RunState& s = run.state;
    dos::FindRecord found;
    if (!dos::FindFirst(source, found, dos::kAttrReadOnly | dos::kAttrArchive)) return;
    run.view.SetFileBar(0);
    CopyBuffer buffer(run);
    dos::File input = dos::File::OpenExisting(source, dos::kOpenRead);
    dos::PendingFile output;
    const std::string destination = JoinDosPath(directory, found.name);
    if (!input) FailCopy(run, true, source, output);
    if (destination.size() > kDosPathMax) {
        ShowScriptMessage(
            run, FormatInstallerString(run.session, kStrCannotOpen, 199, destination.c_str()),
            MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
        RecordNotInstalled(s);
        return;
    }
    dos::FindRecord existing;
    const bool replacing = dos::FindFirst(destination, existing, dos::kAttrNormal);
    if (replacing) {
        if (run.session.AsksBeforeOverwrite() &&
            run.view.AskOverwrite(destination, source, OverwriteSubject::DiskFile, {}) ==
                OverwriteAnswer::Keep)
            return;
        if (const auto attributes = dos::GetFileAttr(destination))
            dos::SetFileAttr(destination, *attributes & ~dos::kAttrReadOnly);
    }
    // Something the search for normal files does not show (a hidden or system file, a
    // directory) is never replaced.
    if (!replacing && dos::Exists(destination)) FailCopy(run, false, destination, output);
    // Written beside the destination under a name no file has, and put in its place only
    // when complete.
    output = dos::PendingFile::Beside(destination);
    if (!output) FailCopy(run, false, destination, output);
    run.view.ShowCurrentFile(destination);

    const std::int64_t size = found.size;
    std::int64_t done = 0;
    for (;;) {
        run.view.KeepAlive();
        const long got = dos::Read(input.handle(), buffer.data(), buffer.size());
        if (got < 0) FailCopy(run, true, source, output);
        if (got == 0) break;
        run.view.KeepAlive();
        if (dos::Write(output.handle(), buffer.data(), static_cast<std::size_t>(got)) != got)
            FailCopy(run, false, destination, output);
        run.view.KeepAlive();
        s.BytesInstalled += static_cast<DWORD>(got);
        UpdateTotalBar(run.view, s);
        done += got;
        // In 64 bits: a file of more than 21 MB would overflow the product in 32.
        if (size > 0) run.view.SetFileBar(static_cast<unsigned>(done * 100 / size));
    }
    // A source that ends before its listed size was read short.
    if (done < size) FailCopy(run, true, source, output);
    run.view.SetFileBar(100);
    if (const auto stamp = dos::GetFileTime(input.handle()))
        dos::SetFileTime(output.handle(), *stamp);
    input.Reset();
    // Only now does the new file take the old one's place, in one step.
    if (!output.Replace()) FailCopy(run, false, destination, output);
}

}  // namespace

void CopyFiles(RunContext& run, const std::vector<std::string>& list,
               const std::string& directory) {
    for (const std::string& source : list) {
        if (source.empty()) break;
        CopyOne(run, source, directory);
        if (run.session.flags.StopRequested) return;
    }
}

bool LookUpFixedFile(const InstallSession& session, const std::string& path, unsigned disk,
                     std::string& directory) {
    const std::string script = OptionScriptFor(session, disk, directory);
    const std::string name = FileNamePart(path);
    std::string list = codepage::AnsiUpper(ReadFixedList("File", script));
    if (list.empty()) return false;
    const std::size_t at = list.find(name);
    if (at == std::string::npos) return false;
    std::size_t commas = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (list[i] == ',') ++commas;
    const std::string dirs = ReadFixedList("Dir", script);
    std::size_t start = 0;
    for (std::size_t n = 0; n < commas; ++n) {
        const std::size_t comma = dirs.find(',', start);
        // A Dir list too short for the position: the entry is missing, neither WIN nor SYS.
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
    const std::string_view entry = std::string_view(dirs).substr(start);
    if (entry.starts_with("WIN"))
        directory = WindowsFolder(false);
    else if (entry.starts_with("SYS"))
        directory = WindowsFolder(true);
    return true;
}

VolumeReadResult ReadVolumeHeader(const RunContext& run, const std::string& path,
                                  std::uint32_t listedSize, volume::VolumeHeader& header) {
    dos::File file = dos::File::OpenExisting(path, dos::kOpenRead);
    std::array<std::uint8_t, volume::kVolumeHeaderSize> bytes{};
    long got = 0;
    if (file) {
        got = dos::Read(file.handle(), bytes.data(), bytes.size());
        if (got < 0) got = 0;
    }
    const volume::VolumeClassification found =
        volume::ClassifyVolume(static_cast<bool>(file),
                               std::span(bytes.data(), static_cast<std::size_t>(got)), listedSize);
    if (found.kind == volume::VolumeKind::Error) {
        const UINT id =
            found.error == volume::VolumeError::CannotOpen ? kStrCannotOpen : kStrCannotRead;
        ShowScriptMessage(run, FormatInstallerString(run.session, id, 199, path.c_str()),
                          MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
        return VolumeReadResult::Error;
    }
    if (found.kind == volume::VolumeKind::PlainFile) return VolumeReadResult::PlainFile;
    header = found.header;
    return VolumeReadResult::Volume;
}

Placement PlaceFile(RunContext& run, const std::string& path, std::uint32_t size,
                    FileSelection selection) {
    RunState& s = run.state;
    const std::string base = WithoutTrailingBackslash(s.TargetDirectory);
    const std::string targetDirectory = ParentPart(base + LastComponents(path, s.DirectoryDepth));
    s.SavedTargetDirectory = s.TargetDirectory;
    const auto restore = [&] { s.TargetDirectory = s.SavedTargetDirectory; };

    // The lookups stop at the first yes: only a file chosen by the fixed list alone is sent
    // where that list says, and the script never is, since the later disks read it in the target.
    if (run.session.Script().EnableOptions && selection == FileSelection::ByOptions) {
        const bool chosen = IsInstallScript(path) ||
                            IsOptionFile(run.session, path, s.CurrentDisk, s.TargetDirectory) ||
                            LookUpFixedFile(run.session, path, s.CurrentDisk, s.TargetDirectory);
        if (!chosen) {
            restore();
            return Placement::Handled;
        }
    } else if (!IsInstallScript(path)) {
        // Every file is installed; the fixed list still says where.
        LookUpFixedFile(run.session, path, s.CurrentDisk, s.TargetDirectory);
    }
    const bool redirected = s.TargetDirectory != s.SavedTargetDirectory;
    const std::string fixedDirectory = s.TargetDirectory;
    restore();

    volume::VolumeHeader header;
    const VolumeReadResult kind = ReadVolumeHeader(run, path, size, header);
    if (kind == VolumeReadResult::Error) {
        RecordNotInstalled(s);
        return Placement::Unreadable;
    }
    // A file the fixed list sends to the Windows or system directory goes there itself, without
    // its disk subdirectory; pieces of a split archive always go beside each other in the target.
    const std::string directory = redirected ? fixedDirectory : targetDirectory;
    if (kind == VolumeReadResult::PlainFile) {
        CopyFiles(run, {path}, directory);
    } else if (!header.IsSplit()) {
        s.BytesInstalled += size;
        s.Decompressing = TRUE;
        ExtractArchive(run, path, directory, false);
        UpdateTotalBar(run.view, s);
        s.Decompressing = FALSE;
        run.view.KeepAlive();
    } else {
        CopyFiles(run, {path}, WithoutTrailingBackslash(s.TargetDirectory));
        run.view.KeepAlive();
    }
    restore();
    return Placement::Handled;
}

}  // namespace installer::engine
