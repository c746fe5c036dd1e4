#include "installer/engine/reassembly.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "common/volume/piece_names.h"
#include "common/volume/volume_header.h"
#include "installer/engine/archive_extraction.h"
#include "installer/engine/copy_buffer.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/find.h"
#include "platform/machine/pending_file.h"
#include "platform/user/message_box.h"

namespace installer::engine {

namespace {

enum class JoinResult { Joined, Failed };

// Copies the payloads of the chain that starts at `first` into `joined`, and lists the pieces
// after the first in `others`. Every failure has shown its message; the pieces stay as they lie.
JoinResult JoinChain(RunContext& run, CopyBuffer& buffer, const std::string& target,
                     const std::string& archiveName, const std::string& first,
                     dos::PendingFile& joined, std::vector<std::string>& others) {
    std::set<std::string> visited{codepage::AnsiUpper(archiveName)};
    std::string piece = first;
    for (;;) {
        dos::File input = dos::File::OpenExisting(piece, dos::kOpenRead);
        if (!input) {
            ShowReadError(run, piece);
            return JoinResult::Failed;
        }
        const long length = dos::FileLength(input.handle()).value_or(0);
        std::array<std::uint8_t, volume::kVolumeHeaderSize> bytes{};
        if (dos::Read(input.handle(), bytes.data(), bytes.size()) !=
            static_cast<long>(bytes.size())) {
            ShowReadError(run, piece);
            return JoinResult::Failed;
        }
        long remaining = length - static_cast<long>(volume::kVolumeHeaderSize);
        while (remaining > 0) {
            const long want = std::min<long>(remaining, static_cast<long>(buffer.size()));
            if (dos::Read(input.handle(), buffer.data(), static_cast<std::size_t>(want)) != want) {
                ShowReadError(run, piece);
                return JoinResult::Failed;
            }
            if (dos::Write(joined.handle(), buffer.data(), static_cast<std::size_t>(want)) !=
                want) {
                ShowWriteError(run, first);
                return JoinResult::Failed;
            }
            remaining -= want;
            run.view.KeepAlive();
        }
        input.Reset();
        if (piece != first) others.push_back(piece);
        const engine::ChainStep step =
            engine::NextPiece(volume::DecodeVolumeHeader(bytes), visited);
        if (step.kind == engine::ChainStep::Kind::End) return JoinResult::Joined;
        // A broken chain: nothing is unpacked from it.
        if (step.kind == engine::ChainStep::Kind::Broken) {
            ShowReadError(run, piece);
            return JoinResult::Failed;
        }
        piece = JoinDosPath(target, step.next);
    }
}

// Creates the levels of `subdirectory` below `target`; false when one cannot be made.
bool MakeSubdirectories(const std::string& target, const std::string& subdirectory) {
    std::string path = target;
    std::size_t start = 0;
    while (start <= subdirectory.size()) {
        std::size_t end = subdirectory.find('\\', start);
        if (end == std::string::npos) end = subdirectory.size();
        if (end > start) {
            path = JoinDosPath(path, subdirectory.substr(start, end - start));
            if (!dos::ChDir(path) && !dos::MkDir(path)) return false;
        }
        start = end + 1;
    }
    return true;
}

// What became of one archive of the list.
enum class ArchiveOutcome {
    Unpacked,        // joined, moved and handed to the reader
    NotThere,        // no first piece: not split, or not installed
    PassedOver,      // refused or not joined after a message; the next archive may follow
    ChainNotJoined,  // the join failed after a message; the step ends, the pieces stay
};

// Joins, moves and unpacks the archive `name` whose pieces lie in `target`.
ArchiveOutcome ReassembleArchive(RunContext& run, CopyBuffer& buffer, const std::string& target,
                                 const std::string& name, const std::string& subdirectory) {
    const std::string first = JoinDosPath(target, name);
    // The archive's name is that of its first piece, which lies beside the others in the
    // target: a name that leads elsewhere would move and rewrite a file there.
    if (!volume::IsPlainPieceName(name)) {
        ShowReadError(run, first);
        return ArchiveOutcome::PassedOver;
    }
    dos::FindRecord found;
    if (!dos::FindFirst(first, found, dos::kAttrNormal)) return ArchiveOutcome::NotThere;

    // Where the archive goes is settled before its pieces are touched: a subdirectory that is
    // refused or cannot be made leaves them as they lie.
    const std::string destinationDir = engine::JoinedArchiveDirectory(target, subdirectory);
    const std::string destination = JoinDosPath(destinationDir, name);
    if (!IsSubdirectoryBelowTarget(subdirectory) || destination.size() > kDosPathMax ||
        !MakeSubdirectories(target, subdirectory)) {
        ShowScriptMessage(run,
                          FormatInstallerString(run.session, kStrCannotMakeDirectory, 199,
                                                destinationDir.c_str()),
                          MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
        return ArchiveOutcome::PassedOver;
    }
    // A file of the archive's name already in the subdirectory is not replaced by it.
    if (destination != first && dos::Exists(destination)) {
        ShowWriteError(run, destination);
        return ArchiveOutcome::PassedOver;
    }
    // The archive is joined beside its first piece under a name no file has; until it is whole
    // every piece stays as it lies.
    dos::PendingFile joined = dos::PendingFile::Beside(first);
    if (!joined) {
        ShowWriteError(run, first);
        return ArchiveOutcome::ChainNotJoined;
    }
    std::vector<std::string> others;
    if (JoinChain(run, buffer, target, name, first, joined, others) != JoinResult::Joined)
        return ArchiveOutcome::ChainNotJoined;
    if (!joined.Replace()) {
        ShowWriteError(run, first);
        return ArchiveOutcome::ChainNotJoined;
    }
    for (const std::string& piece : others) dos::Remove(piece);

    if (destination == first) {
        ExtractArchive(run, first, destinationDir, true);
        dos::Remove(first);
        return ArchiveOutcome::Unpacked;
    }
    // In the subdirectory the joined archive lies under the fresh name of a pending file while
    // it is unpacked, and goes with it: a run killed meanwhile leaves a temporary that the next
    // run clears away, never a file of the archive's name that would stop the next run here.
    dos::PendingFile moved = dos::PendingFile::Beside(destination);
    if (!moved || !dos::ReplaceFile(first, moved.path())) {
        ShowWriteError(run, destination);
        return ArchiveOutcome::PassedOver;
    }
    ExtractArchive(run, moved.path(), destinationDir, true);
    moved.Discard();
    return ArchiveOutcome::Unpacked;
}

}  // namespace

bool IsSubdirectoryBelowTarget(std::string_view subdirectory) {
    if (subdirectory.find(':') != std::string_view::npos) return false;
    if (!subdirectory.empty() && (subdirectory[0] == '\\' || subdirectory[0] == '/')) return false;
    std::size_t start = 0;
    while (start <= subdirectory.size()) {
        std::size_t end = subdirectory.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = subdirectory.size();
        const std::string_view part = subdirectory.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void ReassembleArchives(RunContext& run) {
    RunState& s = run.state;
    CopyBuffer buffer(run);
    const std::string target = WithoutTrailingBackslash(s.TargetDirectory);
    for (const engine::ArchiveToJoin& archive : engine::ArchivesToJoin(run.session.Script())) {
        const ArchiveOutcome outcome =
            ReassembleArchive(run, buffer, target, archive.name, archive.subdirectory);
        if (outcome == ArchiveOutcome::PassedOver || outcome == ArchiveOutcome::ChainNotJoined)
            RecordNotInstalled(s);
        // A chain that was not joined ends the step after its message; the remaining archives
        // stay as their pieces lie.
        if (outcome == ArchiveOutcome::ChainNotJoined || run.session.flags.StopRequested) return;
    }
}

std::vector<ArchiveToJoin> ArchivesToJoin(const SetupScriptRecord& script) {
    std::vector<ArchiveToJoin> archives;
    for (std::size_t i = 0; i < script.Archivdateinamen.size(); ++i) {
        if (!script.Archivdateinamen[i]) break;
        const std::string subdirectory =
            i < script.PfadFuerArchive.size() && script.PfadFuerArchive[i]
                ? WithoutTrailingBackslash(*script.PfadFuerArchive[i])
                : std::string();
        archives.push_back({*script.Archivdateinamen[i], subdirectory});
    }
    return archives;
}

std::string JoinedArchiveDirectory(const std::string& target, const std::string& subdirectory) {
    return subdirectory.empty() ? target : JoinDosPath(target, subdirectory);
}

ChainStep NextPiece(const volume::VolumeHeader& header, std::set<std::string>& visited) {
    const std::string next = header.NextName();
    if (next.empty()) return {ChainStep::Kind::End, {}};
    if (!volume::IsPlainPieceName(next) || !visited.insert(codepage::AnsiUpper(next)).second)
        return {ChainStep::Kind::Broken, next};
    return {ChainStep::Kind::Next, next};
}

}  // namespace installer::engine
