/*
 * Records a planned run without touching the target. Each effect the run asks for is written into
 * an InstallPlan: directories it would make, files it would place, and files it would remove at
 * the end. Volumes are decoded with the run's LHA reader through outputs that only count bytes, so
 * members and damage show up without anything being written. Pieces of split archives are read
 * from their disks into pieces_, keyed by upper-case name. JoinArchives, called after the last
 * disk, follows each chain of volume headers, concatenates the payloads and decodes the result
 * from memory. PlanWrites answers questions against the finished plan.
 */
#include "installer/engine/plan_effects.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <span>
#include <utility>

#include "common/lha/extraction_policy.h"
#include "common/lha/extraction_progress.h"
#include "common/lha/lha_reader.h"
#include "common/lha/memory_source.h"
#include "common/volume/piece_names.h"
#include "common/volume/volume_header.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/dos_archive_files.h"
#include "installer/engine/install_options.h"
#include "installer/engine/placement_decision.h"
#include "installer/engine/reassembly.h"
#include "installer/engine/run_context.h"
#include "installer/engine/run_state.h"
#include "installer/script/script_values.h"
#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/file_handles.h"

namespace installer::engine {

namespace {

// A member output that only counts its bytes, and records the member when it is finished whole.
class CountedOutput final : public lha::OutputFile {
  public:
    // Each write is accepted whole and only its length is added, so the reader runs through every
    // member while nothing is stored.
    CountedOutput(std::vector<PlannedOutput>& members, std::string path)
        : members_(members), path_(std::move(path)) {}
    std::size_t Write(std::span<const std::uint8_t> bytes) override {
        size_ += static_cast<std::uint32_t>(bytes.size());
        return bytes.size();
    }
    void SetDosDateTime(std::uint16_t, std::uint16_t) override {}
    // A member the reader discards (keep false) is not listed. Returning true lets the reader
    // treat each member as finished.
    bool Finish(bool keep) override {
        if (keep) members_.push_back({path_, size_});
        return true;
    }

  private:
    std::vector<PlannedOutput>& members_;
    std::string path_;
    std::uint32_t size_ = 0;
};

// The archive reader's files for a plan: the archive is read from the machine (or from memory,
// for a joined one), existing outputs are looked up there, and every output is only counted.
class PlannedArchiveFiles final : public lha::ArchiveFiles {
  public:
    PlannedArchiveFiles(std::vector<PlannedOutput>& members,
                        const std::vector<std::uint8_t>* joined)
        : members_(members), joined_(joined) {}
    // With joined data, the path is ignored and the in-memory bytes are read instead.
    std::unique_ptr<lha::ArchiveSource> OpenArchive(const std::string& path) override {
        if (joined_) return std::make_unique<lha::MemorySource>(*joined_);
        return machine_.OpenArchive(path);
    }
    // Existing files are looked up on the machine. The policy below answers every overwrite
    // question with yes, so the plan counts each member as written.
    bool ExistsNormalFile(const std::string& path) override {
        return machine_.ExistsNormalFile(path);
    }
    // Nothing is written, so there is no attribute to clear.
    void ClearReadOnly(const std::string&) override {}
    std::unique_ptr<lha::OutputFile> CreateOutput(const std::string& path) override {
        return std::make_unique<CountedOutput>(members_, path);
    }

  private:
    DosArchiveFiles machine_;
    std::vector<PlannedOutput>& members_;
    const std::vector<std::uint8_t>* joined_;
};

std::string ProblemText(lha::MemberProblem problem) {
    switch (problem) {
        case lha::MemberProblem::CannotOpen:
            return "cannot be written there";
        case lha::MemberProblem::UnknownMethod:
            return "packed with a method the installer does not read";
        case lha::MemberProblem::CrcError:
            return "damaged (CRC error)";
        case lha::MemberProblem::CannotOpenArchive:
            return "cannot be opened";
    }
    // Reached only for a value outside the listed problems.
    return "cannot be installed";
}

// What the reader reports goes into the plan's errors; the run would pass it over (or end).
class PlanExtraction final : public lha::ExtractionProgress, public lha::ExtractionPolicy {
  public:
    PlanExtraction(RunContext& run, InstallPlan& plan, std::string archive)
        : run_(run), plan_(plan), archive_(std::move(archive)) {}
    // Each failure marks the run as not complete and adds one error line, in the form "DATA.LZH:
    // X.DAT damaged (CRC error)". An empty argument is named "a member".
    void MemberFailed(lha::MemberProblem problem, const std::string& argument) override {
        RecordNotInstalled(run_.state);
        plan_.errors.push_back(archive_ + ": " + (argument.empty() ? "a member" : argument) + " " +
                               ProblemText(problem));
    }
    void ArchiveFailed(lha::ArchiveFault fault) override {
        RecordNotInstalled(run_.state);
        plan_.errors.push_back(archive_ + ": damaged archive (" +
                               std::string(lha::FaultText(fault)) + ")");
    }

    // Every member is planned as written: a plan asks nothing.
    bool AskForOverwrite() override { return false; }
    bool AskOverwrite(const std::string&, const std::string&,
                      const lha::LhaMemberHeader&) override {
        return true;
    }
    bool StopRequested() override { return false; }

  private:
    RunContext& run_;
    InstallPlan& plan_;
    std::string archive_;
};

// Unpacks `archive` (from the machine, or `joined` from memory) into `directory` with the run's
// reader, counting the members.
std::vector<PlannedOutput> PlanUnpacking(RunContext& run, InstallPlan& plan,
                                         const std::string& archive, const std::string& directory,
                                         const std::vector<std::uint8_t>* joined) {
    // members is declared before files, so the counters' references to it stay valid for as long
    // as the reader runs.
    std::vector<PlannedOutput> members;
    PlannedArchiveFiles files(members, joined);
    PlanExtraction extraction(run, plan, archive);
    // The same object serves the reader as both progress and policy.
    lha::LhaReader reader(files, extraction, extraction);
    reader.ExtractArchive(archive, directory, joined != nullptr);
    return members;
}

std::string Upper(std::string_view name) {
    return codepage::AnsiUpper(std::string(name));
}

}  // namespace

PlanEffects::PlanEffects(InstallPlan& plan, std::string scriptInTarget)
    : plan_(plan), scriptInTarget_(std::move(scriptInTarget)) {}

// An existing directory is not recorded, because the run would not need to make it.
bool PlanEffects::EnterOrMakeDirectory(const std::string& path) {
    const auto attributes = dos::GetFileAttr(path);
    if (attributes && (*attributes & dos::kAttrDirectory)) return true;
    // A file of that name keeps the directory from being made, as on the machine.
    if (attributes) return false;
    // Each missing directory is recorded once. Later calls for it also succeed, as the run would
    // then find it made.
    if (std::find(plan_.directories.begin(), plan_.directories.end(), path) ==
        plan_.directories.end())
        plan_.directories.push_back(path);
    return true;
}

void PlanEffects::Place(RunContext& run, const FilePlacement& placement) {
    PlannedFile file;
    file.disk = run.state.CurrentDisk;
    file.source = placement.source;
    file.size = placement.size;
    file.kind = placement.kind;
    file.destination = placement.directory;
    file.reason = placement.reason;
    // Titles are looked up only for files chosen by an option, from the script that decided the
    // file, so the report can name them.
    if (placement.reason.rule == PlacementRule::Option) {
        const std::string script = DecidingScript(run);
        const PlacementReason& reason = placement.reason;
        file.optionTitle = OptionTitle(reason.option, script);
        file.lineTitle = OptionLineTitle(ReadOptionText(
            OptionKey("Opt%dFiles%d", reason.option, reason.line), kOptionLineLimit, script));
    }
    switch (placement.kind) {
        case PlacementKind::Copy:
            // A copy's destination becomes the full file path. An over-long path is reported as an
            // error, but the file stays in the plan.
            file.destination = JoinDosPath(placement.directory, FileNamePart(placement.source));
            if (file.destination.size() > kDosPathMax) {
                RecordNotInstalled(run.state);
                plan_.errors.push_back(file.destination + ": path too long for DOS");
            }
            break;
        case PlacementKind::UnpackVolume:
            // The volume is decoded from the disk now, and its members are counted as they would
            // land in the placement directory.
            file.members =
                PlanUnpacking(run, plan_, placement.source, placement.directory, nullptr);
            break;
        case PlacementKind::CollectPiece:
            // The piece's destination is completed and its payload kept for the join.
            CollectPiece(run, file);
            break;
    }
    // Every placement is recorded, including those whose path, unpacking or read failed.
    plan_.files.push_back(std::move(file));
}

void PlanEffects::CollectPiece(RunContext& run, PlannedFile& file) {
    const std::string name = FileNamePart(file.source);
    file.destination = JoinDosPath(file.destination, name);
    // The piece is read whole, placement.size bytes. A failed open (which gives -1), a short read,
    // or a file smaller than a volume header is an error, and no piece is kept.
    dos::File input = dos::File::OpenExisting(file.source, dos::kOpenRead);
    std::vector<std::uint8_t> bytes(file.size);
    const long got = input ? dos::Read(input.handle(), bytes.data(), bytes.size()) : -1;
    if (got != static_cast<long>(bytes.size()) || bytes.size() < volume::kVolumeHeaderSize) {
        RecordNotInstalled(run.state);
        plan_.errors.push_back(file.source + ": cannot be read");
        return;
    }
    std::array<std::uint8_t, volume::kVolumeHeaderSize> header{};
    std::copy_n(bytes.begin(), header.size(), header.begin());
    // The header is split off and decoded; the remaining bytes are the payload that joins with the
    // other pieces. A later piece with the same name replaces the earlier one in the map.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header.size()));
    pieces_[Upper(name)] = Piece{volume::DecodeVolumeHeader(header), std::move(bytes)};
}

void PlanEffects::JoinArchives(RunContext& run) {
    const std::string target = WithoutTrailingBackslash(run.state.TargetDirectory);
    // Archives are joined in the order the script lists them, from the pieces of every disk
    // collected so far.
    for (const ArchiveToJoin& archive : ArchivesToJoin(run.session.Script()))
        JoinArchive(run, target, archive.name, archive.subdirectory);
}

void PlanEffects::JoinArchive(RunContext& run, const std::string& target, const std::string& name,
                              const std::string& subdirectory) {
    const auto fail = [&](const std::string& why) {
        RecordNotInstalled(run.state);
        plan_.errors.push_back("joined archive " + name + ": " + why);
    };
    // A name that is not a plain DOS name is an error. A name with no collected first piece is
    // passed over without an error.
    if (!volume::IsPlainPieceName(name)) return fail("not a plain DOS name");
    const auto first = pieces_.find(Upper(name));
    // No first piece: not split, or not installed.
    if (first == pieces_.end()) return;
    if (!IsSubdirectoryBelowTarget(subdirectory))
        return fail("subdirectory " + subdirectory + " is not below the target");
    PlannedJoin join;
    join.archive = name;
    join.pieces = {name};
    join.directory = JoinedArchiveDirectory(target, subdirectory);
    // Payloads are appended in chain order, starting with the named piece. visited holds the
    // upper-case names already used and is handed to NextPiece at each step.
    std::vector<std::uint8_t> joined = first->second.payload;
    std::set<std::string> visited{Upper(name)};
    // Points into pieces_, which the walk never changes.
    const volume::VolumeHeader* header = &first->second.header;
    for (;;) {
        const ChainStep step = NextPiece(*header, visited);
        if (step.kind == ChainStep::Kind::End) break;
        // Any failure ends the join: it is not recorded, and its pieces are not marked as removed.
        if (step.kind == ChainStep::Kind::Broken) return fail("the chain breaks at " + step.next);
        const auto piece = pieces_.find(Upper(step.next));
        if (piece == pieces_.end()) return fail("piece " + step.next + " is on no disk installed");
        join.pieces.push_back(step.next);
        joined.insert(joined.end(), piece->second.payload.begin(), piece->second.payload.end());
        header = &piece->second.header;
    }
    // Every collected piece whose file name is in the finished chain is marked as removed at the
    // end.
    for (PlannedFile& file : plan_.files)
        if (file.kind == PlacementKind::CollectPiece &&
            std::find(join.pieces.begin(), join.pieces.end(), FileNamePart(file.source)) !=
                join.pieces.end())
            file.removedAtEnd = true;
    // The joined bytes are decoded from memory. The path in the target only names the archive in
    // error lines.
    join.members =
        PlanUnpacking(run, plan_, JoinDosPath(join.directory, name), join.directory, &joined);
    plan_.joins.push_back(std::move(join));
}

void PlanEffects::RemoveFromTarget(const std::string& path) {
    // Nothing leaves the plan. Files whose full destination matches, with ASCII letter case
    // ignored, are only marked.
    for (PlannedFile& file : plan_.files)
        if (script::EqualIgnoringAsciiCase(file.destination, path)) file.removedAtEnd = true;
}

std::string PlanEffects::ScriptInTarget(std::string_view targetDirectory) {
    // An empty scriptInTarget falls back to the copy in the target, the same one the run reads.
    return scriptInTarget_.empty() ? ScriptCopyIn(targetDirectory) : scriptInTarget_;
}

// Copies count unless they are removed at the end. Unpacked members of volumes and joins count
// whatever is marked as removed. Pieces never count.
bool PlanWrites(const InstallPlan& plan, std::string_view path) {
    const auto same = [path](const std::string& planned) {
        return script::EqualIgnoringAsciiCase(planned, path);
    };
    for (const PlannedFile& file : plan.files) {
        if (file.kind == PlacementKind::Copy && !file.removedAtEnd && same(file.destination))
            return true;
        for (const PlannedOutput& member : file.members)
            if (same(member.path)) return true;
    }
    for (const PlannedJoin& join : plan.joins)
        for (const PlannedOutput& member : join.members)
            if (same(member.path)) return true;
    return false;
}

}  // namespace installer::engine
