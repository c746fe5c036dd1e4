/*
 * Packs host files and folders into a new LHA archive. CreateArchive refuses an existing archive
 * unless replacing is allowed, then gathers the members with CollectMembers, which walks folders
 * in name order and collects every problem (paths leaving the base folder, non-DOS names, names
 * given twice) so all are reported at once before anything is written. Each member's file is then
 * read whole, given its time and attribute, and handed to an lha::ArchiveWriter writing into a
 * TemporaryArchive, with one line per member on out. Only when the writer finishes and the
 * temporary file commits does the archive take its name; any earlier failure returns kFatal
 * without committing.
 */
#include "tools/lzhtool/archive_creation.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "common/lha/archive_writer.h"
#include "common/lha/lha_member_header.h"
#include "tools/common/dos_name.h"
#include "tools/common/host_file.h"
#include "tools/common/temporary_file.h"
#include "tools/lzhtool/lzhtool.h"
#include "tools/lzhtool/terminal_report.h"

namespace lzhtool {

namespace fs = std::filesystem;

namespace {

// The archive being written: a temporary file beside it (tools/common), renamed into place
// when complete and removed otherwise.
class TemporaryArchive : public lha::ByteSink {
  public:
    explicit TemporaryArchive(const fs::path& archive) : file_(archive) {}

    bool IsOpen() const { return file_.IsOpen(); }
    // An empty write counts as done without reaching the file.
    bool Write(std::span<const std::uint8_t> bytes) override {
        return bytes.empty() || file_.Write(bytes);
    }
    // Writes the file through, closes it and gives it the archive's name; false when a step
    // fails.
    bool Commit() { return file_.Commit(); }

  private:
    tools::TemporaryFile file_;
};

// Joins name components with DOS backslashes: {"GAMES", "SOL.EXE"} gives GAMES\SOL.EXE, and no
// components give an empty name.
std::string Joined(const std::vector<std::string>& components) {
    std::string out;
    for (const std::string& c : components) out += (out.empty() ? "" : "\\") + c;
    return out;
}

// components arrives by value, so each level of the walk extends its own copy. Entries are
// gathered first and sorted by name, so the member order does not depend on the order the folder
// lists them in; an error while listing drops the whole folder with one problem.
void CollectFolder(const fs::path& folder, std::vector<std::string> components,
                   const fs::path& archive, std::vector<MemberSource>& members,
                   std::vector<std::string>& problems) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    if (error) {
        problems.push_back(folder.string() + ": cannot read the folder (" + error.message() + ")");
        return;
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    for (const fs::directory_entry& entry : entries) {
        std::vector<std::string> inner = components;
        inner.push_back(entry.path().filename().string());
        if (entry.is_directory(error)) {
            CollectFolder(entry.path(), inner, archive, members, problems);
        } else if (entry.is_regular_file(error)) {
            // The archive itself is left out when it lies inside a folder being packed, as an old
            // one can when -f replaces it; equivalent also answers false when it cannot compare,
            // and the file is then packed.
            if (!fs::equivalent(entry.path(), archive, error)) {
                members.push_back({entry.path(), inner});
            }
        } else {
            problems.push_back(entry.path().string() + ": neither a file nor a folder");
        }
    }
}

}  // namespace

std::vector<MemberSource> CollectMembers(const std::vector<std::string>& inputs,
                                         const CreateOptions& options, const fs::path& archive,
                                         std::vector<std::string>& problems) {
    std::vector<MemberSource> members;
    for (const std::string& input : inputs) {
        // lexically_normal folds a/../b into b but keeps a leading .., which like an absolute path
        // marks an input outside the base; . and the empty last part of a trailing slash add no
        // component, so an input of . packs its folder's contents at the archive's top.
        const fs::path relative = fs::path(input).lexically_normal();
        std::vector<std::string> components;
        bool leaves = relative.is_absolute();
        for (const fs::path& part : relative) {
            if (part == "..") leaves = true;
            if (!part.empty() && part != ".") components.push_back(part.string());
        }
        if (leaves) {
            problems.push_back(input +
                               ": give files and folders relative to the current folder (or to "
                               "-C FOLDER): the path becomes the member's name");
            continue;
        }
        const fs::path path = options.base.empty() ? relative : options.base / relative;
        std::error_code error;
        if (fs::is_directory(path, error)) {
            CollectFolder(path, components, archive, members, problems);
        } else if (fs::is_regular_file(path, error)) {
            // A file whose input leaves no components is named by its own file name.
            if (components.empty()) components.push_back(path.filename().string());
            members.push_back({path, components});
        } else {
            problems.push_back(input + ": no such file or folder");
        }
    }

    // Keyed by the upper-cased joined name with the first host path as value, so GAMES\sol.exe
    // after GAMES\SOL.EXE, or one file given twice, is reported with both paths.
    std::map<std::string, std::string> seen;  // DOS names compare without regard to case
    for (const MemberSource& m : members) {
        const std::string name = Joined(m.components);
        if (options.dosNames) {
            for (const std::string& c : m.components) {
                const std::string problem = tools::DosNameProblem(c);
                if (!problem.empty()) {
                    problems.push_back(name + ": '" + c + "' is not a DOS name: " + problem +
                                       " (--long-names packs it anyway)");
                    // One bad component per member is enough to report; the name is still checked
                    // for duplicates below.
                    break;
                }
            }
        }
        const auto [it, fresh] = seen.emplace(tools::DosUpper(name), m.path.string());
        if (!fresh) {
            problems.push_back(name + ": named twice (" + it->second + " and " + m.path.string() +
                               ")");
        }
    }
    return members;
}

int CreateArchive(const fs::path& archive, const std::vector<std::string>& inputs,
                  const CreateOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (fs::exists(archive, error) && !options.replace) {
        err << "lzhtool: " << archive.string()
            << " exists; 'a' writes a new archive (-f replaces the old one)\n";
        return kFatal;
    }
    std::vector<std::string> problems;
    const std::vector<MemberSource> members = CollectMembers(inputs, options, archive, problems);
    // No members and no problems happens when only empty folders, or no inputs, were given.
    if (members.empty() && problems.empty()) problems.push_back("no files to pack");
    if (!problems.empty()) {
        for (const std::string& p : problems) err << "lzhtool: " << p << '\n';
        err << "lzhtool: nothing written\n";
        return kFatal;
    }

    TemporaryArchive sink(archive);
    if (!sink.IsOpen()) {
        err << "lzhtool: cannot create a file beside " << archive.string() << '\n';
        return kFatal;
    }
    lha::ArchiveWriter writer(sink, options.level);
    std::uint64_t unpacked = 0;
    std::vector<std::uint8_t> data;
    for (const MemberSource& m : members) {
        struct stat info {};
        // data is reused for each member; a file that cannot be read or stat'ed ends the run with
        // the temporary archive uncommitted.
        if (!tools::ReadWholeFile(m.path, data) || ::stat(m.path.c_str(), &info) != 0) {
            err << "lzhtool: cannot read " << m.path.string() << "; nothing written\n";
            return kFatal;
        }
        lha::NewMember member;
        member.fileName = m.components.back();
        member.folders.assign(m.components.begin(), m.components.end() - 1);
        // A time before 1970 is clamped to 0; the same value feeds the DOS time and date and the
        // Unix time of the header.
        const auto when = static_cast<std::uint32_t>(std::max<std::time_t>(info.st_mtime, 0));
        std::tie(member.dosTime, member.dosDate) = lha::UnixTimeToDos(when);
        member.unixTime = when;
        // The archive bit is always set; a file without the owner's write permission also gets
        // 0x01, the DOS read-only bit.
        member.attribute = lha::kArchiveAttribute | ((info.st_mode & S_IWUSR) ? 0 : 0x01);
        // Members are compressed unless storing (-lh0-) was asked for.
        const lha::AddResult result = writer.Add(member, data, !options.store);
        if (result != lha::AddResult::Added) {
            err << "lzhtool: " << Joined(m.components) << ": "
                << (result == lha::AddResult::NameTooLong ? "name too long for the header"
                    : result == lha::AddResult::TooLarge  ? "larger than an archive member can be"
                                                          : "cannot write the archive")
                << "; nothing written\n";
            return kFatal;
        }
        const lha::NewMember& done = writer.LastMember();
        char line[64];
        // Two ten-wide sizes, at most five characters of method and the separators take 29 bytes,
        // 30 with the terminator, within the 64.
        std::snprintf(line, sizeof line, "%10u %10u %.5s  ", done.unpackedSize, done.packedSize,
                      done.method.data());
        out << line << WithControlsEscaped(Joined(m.components)) << '\n';
        // unpacked sums the files' own sizes for the summary; the packed total is taken from the
        // finished archive file.
        unpacked += data.size();
    }
    // Finish runs first so the archive is complete before the file is renamed; when it fails,
    // Commit is never called.
    if (!writer.Finish() || !sink.Commit()) {
        err << "lzhtool: cannot write " << archive.string() << "; nothing written\n";
        return kFatal;
    }
    out << members.size() << " member(s), " << unpacked << " bytes packed into "
        << fs::file_size(archive, error) << " bytes: " << archive.string() << '\n';
    return kAllFine;
}

}  // namespace lzhtool
