/*
 * Decides whether and where a disk file goes, and carries that out. PlaceFile asks DecidePlacement
 * whether the file is installed, reads its first bytes through ReadVolumeHeader to tell a plain
 * file from a whole or split archive volume, and hands a FilePlacement to the run's effects.
 * PlaceOnMachine is what the machine's effects do with it: copy through CopyFiles and CopyOne, or
 * unpack at once through ExtractArchive. CopyOne writes into an unnamed pending file beside the
 * destination and puts it in place only after every byte and the time stamp are written; a hard
 * error discards it and ends the program.
 */
#include "installer/engine/file_placement.h"

#include <array>

#include "installer/engine/archive_extraction.h"
#include "installer/engine/copy_buffer.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/find.h"
#include "platform/machine/pending_file.h"
#include "platform/user/message_box.h"

namespace installer::engine {

namespace {

// Ends the program after a hard copy error. The half-written copy goes with `output`, so
// nothing truncated is left where a good file stood or none was.
[[noreturn]] void FailCopy(const RunContext& run, bool reading, const std::string& shownPath,
                           dos::PendingFile& output) {
    // FailCopy is also reached before `output` was created (a source that cannot be opened), so
    // `output` may still be the default-constructed one here.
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
    // A source the search does not find is passed over silently: no message, and nothing is
    // recorded as not installed.
    if (!dos::FindFirst(source, found, dos::kAttrReadOnly | dos::kAttrArchive)) return;
    run.view.SetFileBar(0);
    CopyBuffer buffer(run);
    dos::File input = dos::File::OpenExisting(source, dos::kOpenRead);
    dos::PendingFile output;
    const std::string destination = JoinDosPath(directory, found.name);
    // A source that was just found but cannot be opened is a read error and ends the program.
    if (!input) FailCopy(run, true, source, output);
    // An over-long destination only skips this file: a 70-character directory, a backslash and a
    // 12-character name make 83, above 79, so the message is shown, the file is recorded as not
    // installed and the run goes on.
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
        // Keep leaves the old file as it is and records nothing as not installed.
        if (run.session.AsksBeforeOverwrite() &&
            run.view.AskOverwrite(destination, source, OverwriteSubject::DiskFile, {}) ==
                OverwriteAnswer::Keep)
            return;
        // The read-only bit is cleared only once replacing is decided, after the user's answer.
        if (const auto attributes = dos::GetFileAttr(destination))
            dos::SetFileAttr(destination, *attributes & ~dos::kAttrReadOnly);
    }
    // Something the search for normal files does not show (a hidden or system file, a
    // directory) is never replaced.
    if (!replacing && dos::Exists(destination)) FailCopy(run, false, destination, output);
    // Written beside the destination without a name (or under one no file has), and put in
    // its place only when complete.
    output = dos::PendingFile::Unnamed(destination);
    // From here on every failure goes through FailCopy, so the pending file never survives a
    // failed copy.
    if (!output) FailCopy(run, false, destination, output);
    run.view.ShowCurrentFile(destination);

    // `size` is the length the directory search reported; `done` counts the bytes actually read.
    const std::int64_t size = found.size;
    std::int64_t done = 0;
    for (;;) {
        // KeepAlive runs between every blocking DOS read and write, so the view is served
        // throughout a long copy.
        run.view.KeepAlive();
        const long got = dos::Read(input.handle(), buffer.data(), buffer.size());
        if (got < 0) FailCopy(run, true, source, output);
        if (got == 0) break;
        run.view.KeepAlive();
        // A short write, such as on a full disk, counts as a write failure.
        if (dos::Write(output.handle(), buffer.data(), static_cast<std::size_t>(got)) != got)
            FailCopy(run, false, destination, output);
        run.view.KeepAlive();
        s.BytesInstalled += static_cast<DWORD>(got);
        UpdateTotalBar(run.view, s);
        // With 30000 of 120000 bytes copied the file bar shows 25.
        done += got;
        // In 64 bits: a file of more than 21 MB would overflow the product in 32.
        if (size > 0) run.view.SetFileBar(static_cast<unsigned>(done * 100 / size));
    }
    // A source that ends before its listed size was read short.
    if (done < size) FailCopy(run, true, source, output);
    // Also sets the bar for an empty file, where the loop never moved it.
    run.view.SetFileBar(100);
    // The time comes from the input handle, so it is read before the input is closed; if it cannot
    // be read, the new file keeps the time it was written.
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
        // An empty entry ends the list; entries after it are never copied.
        if (source.empty()) break;
        CopyOne(run, source, directory);
        // Checked after each file, so a stop during one copy leaves the rest of the list uncopied.
        if (run.session.flags.StopRequested) return;
    }
}

VolumeReadResult ReadVolumeHeader(const RunContext& run, const std::string& path,
                                  std::uint32_t listedSize, volume::VolumeHeader& header) {
    dos::File file = dos::File::OpenExisting(path, dos::kOpenRead);
    std::array<std::uint8_t, volume::kVolumeHeaderSize> bytes{};
    long got = 0;
    if (file) {
        got = dos::Read(file.handle(), bytes.data(), bytes.size());
        // A failed read is passed on as zero bytes, and ClassifyVolume tells the cases apart.
        if (got < 0) got = 0;
    }
    const volume::VolumeClassification found =
        volume::ClassifyVolume(static_cast<bool>(file),
                               std::span(bytes.data(), static_cast<std::size_t>(got)), listedSize);
    if (found.kind == volume::VolumeKind::Error) {
        // Every error other than CannotOpen is shown as a read error.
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
                    engine::FileSelection selection) {
    const std::optional<engine::PlacementDecision> decision =
        engine::DecidePlacement(run, path, selection);
    // No decision means the file is not to be installed; it counts as handled, with no message.
    if (!decision) return Placement::Handled;
    volume::VolumeHeader header;
    // Only files to be placed are opened and their header read.
    const VolumeReadResult kind = ReadVolumeHeader(run, path, size, header);
    if (kind == VolumeReadResult::Error) {
        RecordNotInstalled(run.state);
        return Placement::Unreadable;
    }
    engine::FilePlacement placement{path, size, engine::PlacementKind::Copy, decision->directory,
                                    decision->reason};
    if (kind == VolumeReadResult::Volume) {
        // Pieces of a split archive always go beside each other in the target.
        placement.kind = header.IsSplit() ? engine::PlacementKind::CollectPiece
                                          : engine::PlacementKind::UnpackVolume;
        // The decision's directory is replaced by the target without a trailing backslash:
        // "C:\APP\" becomes "C:\APP".
        if (header.IsSplit())
            placement.directory = WithoutTrailingBackslash(run.state.TargetDirectory);
    }
    run.effects.Place(run, placement);
    return Placement::Handled;
}

void PlaceOnMachine(RunContext& run, const FilePlacement& placement) {
    RunState& s = run.state;
    switch (placement.kind) {
        case PlacementKind::Copy:
            CopyFiles(run, {placement.source}, placement.directory);
            break;
        case PlacementKind::UnpackVolume:
            // An unpacked volume counts its whole archive size at once, while a copy counts its
            // bytes as they are read.
            s.BytesInstalled += placement.size;
            s.Decompressing = TRUE;
            ExtractArchive(run, placement.source, placement.directory, false);
            UpdateTotalBar(run.view, s);
            s.Decompressing = FALSE;
            run.view.KeepAlive();
            break;
        case PlacementKind::CollectPiece:
            // A piece is copied like a plain file; its join after the last disk happens through
            // the run's JoinArchives.
            CopyFiles(run, {placement.source}, placement.directory);
            run.view.KeepAlive();
            break;
    }
}

}  // namespace installer::engine
