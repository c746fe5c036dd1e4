#include "installer/engine/reassembly.h"

#include <algorithm>
#include <array>
#include <set>

#include "common/volume/volume_header.h"
#include "installer/engine/archive_extraction.h"
#include "installer/engine/copy_buffer.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"
#include "installer/state/program.h"
#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/find.h"
#include "platform/user/message_box.h"

namespace installer {

namespace {

constexpr char kTempName[] = "TEMP.INS";

enum class JoinResult { Joined, Failed };

// Copies the payloads of the chain that starts at `temp` (the renamed first piece) into `joined`.
// Every failure has shown its message; the pieces read so far are gone, the rest stay.
JoinResult JoinChain(RunContext& run, CopyBuffer& buffer, const std::string& target,
                     const std::string& temp, const std::string& archiveName,
                     const std::string& first, dos::File& joined) {
    std::set<std::string> visited{codepage::AnsiUpper(archiveName), kTempName};
    std::string piece = temp;
    for (;;) {
        dos::File input = dos::File::OpenExisting(piece, dos::kOpenRead);
        if (!input) {
            ShowReadError(run.dialog, piece);
            return JoinResult::Failed;
        }
        const long length = dos::FileLength(input.handle()).value_or(0);
        std::array<std::uint8_t, volume::kVolumeHeaderSize> bytes{};
        if (dos::Read(input.handle(), bytes.data(), bytes.size()) !=
            static_cast<long>(bytes.size())) {
            ShowReadError(run.dialog, piece);
            return JoinResult::Failed;
        }
        long remaining = length - static_cast<long>(volume::kVolumeHeaderSize);
        while (remaining > 0) {
            const long want = std::min<long>(remaining, static_cast<long>(buffer.size()));
            if (dos::Read(input.handle(), buffer.data(), static_cast<std::size_t>(want)) != want) {
                ShowReadError(run.dialog, piece);
                return JoinResult::Failed;
            }
            if (dos::Write(joined.handle(), buffer.data(), static_cast<std::size_t>(want)) !=
                want) {
                ShowWriteError(run.dialog, first);
                return JoinResult::Failed;
            }
            remaining -= want;
            PumpPendingMessages();
        }
        input.Reset();
        if (piece != temp) dos::Remove(piece);
        const volume::VolumeHeader header = volume::DecodeVolumeHeader(bytes);
        const std::string next = header.NextName();
        if (next.empty()) return JoinResult::Joined;
        // A name that would reach outside the target, or one met before (a loop), breaks the
        // chain: nothing is unpacked from it.
        if (!IsPlainDosName(next) || !visited.insert(codepage::AnsiUpper(next)).second) {
            ShowReadError(run.dialog, piece);
            return JoinResult::Failed;
        }
        piece = JoinDosPath(target, next);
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

// Puts the first piece under the name TEMP.INS; a TEMP.INS left by an interrupted run goes first.
bool MoveFirstPieceAside(RunContext& run, const std::string& first, const std::string& temp) {
    if (dos::Exists(temp)) {
        if (const auto attributes = dos::GetFileAttr(temp))
            dos::SetFileAttr(temp, *attributes & ~dos::kAttrReadOnly);
        dos::Remove(temp);
    }
    if (dos::Rename(first, temp)) return true;
    ShowWriteError(run.dialog, temp);
    return false;
}

// What became of one archive of the list.
enum class ArchiveOutcome {
    Unpacked,        // joined, moved and handed to the reader
    NotThere,        // no first piece: not split, or not installed
    PassedOver,      // refused or not joined after a message; the next archive may follow
    ChainNotJoined,  // the join failed after a message; the step ends, TEMP.INS is kept
};

// Joins, moves and unpacks the archive `name` whose pieces lie in `target`.
ArchiveOutcome ReassembleArchive(RunContext& run, CopyBuffer& buffer, const std::string& target,
                                 const std::string& name, const std::string& subdirectory) {
    const std::string first = JoinDosPath(target, name);
    const std::string temp = JoinDosPath(target, kTempName);
    // The archive's name is that of its first piece, which lies beside the others in the
    // target: a name that leads elsewhere would move and rewrite a file there, and the
    // temporary name would have the piece removed as a leftover.
    if (!IsPlainDosName(name) || codepage::AnsiUpper(name) == kTempName) {
        ShowReadError(run.dialog, first);
        return ArchiveOutcome::PassedOver;
    }
    dos::FindRecord found;
    if (!dos::FindFirst(first, found, dos::kAttrNormal)) return ArchiveOutcome::NotThere;

    // Where the archive goes is settled before its pieces are touched: a subdirectory that is
    // refused or cannot be made leaves them as they lie.
    const std::string destinationDir =
        subdirectory.empty() ? target : JoinDosPath(target, subdirectory);
    const std::string destination = JoinDosPath(destinationDir, name);
    if (!IsSubdirectoryBelowTarget(subdirectory) || destination.size() > kDosPathMax ||
        !MakeSubdirectories(target, subdirectory)) {
        ShowScriptMessage(
            run.dialog, FormatInstallerString(kStrCannotMakeDirectory, 199, destinationDir.c_str()),
            MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
        return ArchiveOutcome::PassedOver;
    }
    // A file of the archive's name already in the subdirectory is not replaced by it.
    if (destination != first && dos::Exists(destination)) {
        ShowWriteError(run.dialog, destination);
        return ArchiveOutcome::PassedOver;
    }
    if (!MoveFirstPieceAside(run, first, temp)) return ArchiveOutcome::PassedOver;

    dos::File joined = dos::File::CreateNew(first);
    if (!joined) {
        ShowWriteError(run.dialog, first);
        return ArchiveOutcome::ChainNotJoined;
    }
    if (JoinChain(run, buffer, target, temp, name, first, joined) != JoinResult::Joined)
        return ArchiveOutcome::ChainNotJoined;
    if (!joined.Reset()) {
        ShowWriteError(run.dialog, first);
        return ArchiveOutcome::ChainNotJoined;
    }
    dos::Remove(temp);

    if (destination != first && !dos::Rename(first, destination)) {
        ShowWriteError(run.dialog, destination);
        return ArchiveOutcome::PassedOver;
    }
    ExtractArchive(run, destination, destinationDir, true);
    dos::Remove(destination);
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
    const SetupScriptRecord& script = SetupScript;
    CopyBuffer buffer(run.dialog);
    const std::string target = WithoutTrailingBackslash(s.TargetDirectory);
    for (std::size_t i = 0; i < script.Archivdateinamen.size(); ++i) {
        if (!script.Archivdateinamen[i]) break;
        const std::string subdirectory =
            i < script.PfadFuerArchive.size() && script.PfadFuerArchive[i]
                ? WithoutTrailingBackslash(*script.PfadFuerArchive[i])
                : std::string();
        const ArchiveOutcome outcome =
            ReassembleArchive(run, buffer, target, *script.Archivdateinamen[i], subdirectory);
        if (outcome == ArchiveOutcome::PassedOver || outcome == ArchiveOutcome::ChainNotJoined)
            RecordNotInstalled(s);
        // After a chain that was not joined its first piece is kept as TEMP.INS, which the next
        // archive would clear away: the step ends there.
        if (outcome == ArchiveOutcome::ChainNotJoined || StopRequested) return;
    }
}

}  // namespace installer
