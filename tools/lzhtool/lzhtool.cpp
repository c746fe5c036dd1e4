/*
 * Runs one command line: `a` goes to RunAdd and on to CreateArchive, while `l`, `t` and `x` first
 * collect their operands and `--disk` values, then InspectArchive turns the archive argument into
 * an ArchiveLayout. List and Extract each build a HostFiles, a TerminalReport and an LhaReader
 * over that layout with the same reader options. Testing is Extract with writing off, so HostFiles
 * hands the reader outputs that drop their bytes. The exit status comes from Outcome, or is kFatal
 * for bad usage and unreadable archives.
 */
#include "tools/lzhtool/lzhtool.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/lha/lha_reader.h"
#include "tools/lzhtool/archive_creation.h"
#include "tools/lzhtool/archive_layout.h"
#include "tools/lzhtool/host_files.h"
#include "tools/lzhtool/terminal_report.h"

namespace lzhtool {

namespace fs = std::filesystem;

namespace {

// Printed on stdout for --help, and on stderr after every usage error.
constexpr char kUsage[] =
    "usage: lzhtool l|t ARCHIVE [--disk IMAGE|FOLDER]...\n"
    "       lzhtool x ARCHIVE [DESTDIR] [--disk IMAGE|FOLDER]...\n"
    "       lzhtool a [-0|-1|-2] [-z] [-C FOLDER] [-f] [--long-names] ARCHIVE FILE|FOLDER...\n"
    "       lzhtool --help\n"
    "\n"
    "Lists, tests and extracts LHA archives (methods -lh0-, -lh4- to -lh7-; header levels 0\n"
    "to 3) with the installer's own reader, and packs new ones.\n"
    "\n"
    "Commands:\n"
    "  l ARCHIVE            list the members: sizes, method, CRC, date, name\n"
    "  t ARCHIVE            decode every member and check its CRC; nothing is written\n"
    "  x ARCHIVE [DESTDIR]  extract into DESTDIR (default: the current folder), replacing\n"
    "                       existing files; directories are created as needed\n"
    "  a ARCHIVE FILE|FOLDER...\n"
    "                       pack files (folders with everything below them) into a new\n"
    "                       archive: -lh5-, or -lh0- for a file that does not shrink; each\n"
    "                       member is named by the path given (relative), DOS separators\n"
    "  --help               show this text\n"
    "\n"
    "Option of l, t and x:\n"
    "  --disk IMAGE|FOLDER  the next disk of the set (an image, or a folder holding a disk's\n"
    "                       files); once per disk, in the order of the set\n"
    "\n"
    "Options of a (before ARCHIVE):\n"
    "  -0, -1, -2           header level (default 1, which LHA for DOS and the installer read;\n"
    "                       folders go into its extended header)\n"
    "  -z                   store every member (-lh0-)\n"
    "  -C FOLDER            the files and folders are found in FOLDER\n"
    "  -f                   replace an existing archive (otherwise it is left alone)\n"
    "  --long-names         allow names that are not DOS 8.3 names\n"
    "The archive is written to a temporary file and renamed into place when complete.\n"
    "\n"
    "ARCHIVE may be a bare archive, an installation volume holding a whole archive, or the\n"
    "first piece of a split archive: the other pieces are found through the names in the\n"
    "volume headers, in the same folder, and where a piece is not there, in the same folder\n"
    "of the next disk given with --disk. A file on a floppy disk image (FAT12/FAT16, only\n"
    "read) is written IMAGE::PATH, as disk1.img::DATA.LZH or disk1.img::SUB\\DATA.LZH:\n"
    "  lzhtool x DISK1.IMG::DATA.LZH --disk DISK2.IMG --disk DISK3.IMG\n"
    "A later piece given alone (DATA.0, DATA.1, ...) is reported as \"piece N of a chain\";\n"
    "pieces that do not join into one archive (a disk of another set) are refused.\n"
    "\n"
    "Member names that begin with a drive or a separator are written below DESTDIR without\n"
    "them, as other archive tools do; names with '..' are never written. Members with other\n"
    "methods are reported and skipped.\n"
    "\n"
    "Exit status: 0 every member is fine; 1 a member failed (CRC error, unsupported method,\n"
    "output not created); 2 the archive is damaged or cannot be read, or bad usage.\n";

// Wide enough for the names of real archives; the DOS limit applies only in the installer.
constexpr std::size_t kHostPathLimit = 4096;

// Shared by List and Extract, so listing and extracting accept the same members, methods and name
// lengths.
lha::ReaderOptions ToolOptions() {
    return {.extendedHeaderNames = true,
            .makeDirectories = true,
            .maxPathLength = kHostPathLimit,
            .methods = lha::MethodSet::kAll};
}

// Only the low 16 bits are shown, zero padded and lower case: 0x1ABCD prints as "abcd".
std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

// Unpacks the DOS words field by field; seconds are stored in two-second units, so the time word
// 0x6003 prints as 12:00:06.
std::string DosStamp(std::uint16_t time, std::uint16_t date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", (date >> 9) + 1980,
                  (date >> 5) & 0x0F, date & 0x1F, time >> 11, (time >> 5) & 0x3F,
                  (time & 0x1F) * 2);
    return text;
}

// A short write wins over everything: a disk that fills up is reported as 1 even if the reader
// then stopped and would otherwise give 2.
int Outcome(lha::ExtractOutcome outcome, const TerminalReport& report) {
    if (report.writeFailed()) return kMemberFailed;
    if (outcome != lha::ExtractOutcome::Completed) return kFatal;
    return report.failedMembers() > 0 ? kMemberFailed : kAllFine;
}

// HostFiles gets an empty root and writing off, so no file is written. Only the reader's outcome
// sets the status, so listing yields 0 or 2, never 1.
int List(const std::string& name, ArchiveLayout layout, std::ostream& out, std::ostream& err) {
    HostFiles files(std::move(layout), fs::path(), false);
    TerminalReport report(name, "", files, out, err);
    lha::ReplaceWithoutAsking replace;
    lha::LhaReader reader(files, report, replace, ToolOptions());
    out << "    Packed       Size Method  CRC  Date       Time     Name\n";
    std::uint64_t packed = 0;
    std::uint64_t unpacked = 0;
    int count = 0;
    // Called once per member header the reader walks; the totals are 64-bit so summing many member
    // sizes cannot wrap.
    const auto outcome = reader.ListArchive(name, true, [&](const lha::LhaMemberHeader& member) {
        char sizes[32];
        std::snprintf(sizes, sizeof sizes, "%10u %10u ", member.PackedSize, member.UnpackedSize);
        out << sizes << member.MethodText() << ' ' << Hex4(member.StoredCrc) << ' '
            << DosStamp(member.Time, member.Date) << ' ' << DisplayName(member.Name) << '\n';
        packed += member.PackedSize;
        unpacked += member.UnpackedSize;
        ++count;
    });
    // Printed even when the listing stopped early, then counting only the members seen before the
    // stop.
    out << count << " member(s), " << packed << " bytes packed, " << unpacked << " bytes\n";
    return outcome == lha::ExtractOutcome::Completed ? kAllFine : kFatal;
}

// With `write` false the destination is an empty path and HostFiles discards every output. The
// reader is given kDestinationToken as its folder, and HostFiles maps the paths built on it below
// `destination`.
int Extract(const std::string& name, ArchiveLayout layout, const fs::path& destination, bool write,
            std::ostream& out, std::ostream& err) {
    HostFiles files(std::move(layout), destination, write);
    TerminalReport report(name, write ? "extracting" : "testing", files, out, err);
    lha::ReplaceWithoutAsking replace;
    lha::LhaReader reader(files, report, replace, ToolOptions());
    const auto outcome = reader.ExtractArchive(name, kDestinationToken, true);
    const int status = Outcome(outcome, report);
    // The failure count goes to stderr only for status 1; the "OK" line appears only when testing
    // succeeded, since extraction reports its members itself.
    if (status == kMemberFailed) {
        err << "lzhtool: " << name << ": " << report.failedMembers() << " of " << report.members()
            << " member(s) failed\n";
    } else if (status == kAllFine && !write) {
        out << name << ": " << report.members() << " member(s) OK\n";
    }
    return status;
}

// Options must come before the archive: the loop stops at the first argument that does not start
// with '-', and a lone "-" counts as a name.
int RunAdd(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CreateOptions options;
    std::size_t i = 1;
    for (; i < args.size() && args[i].size() > 1 && args[i][0] == '-'; ++i) {
        const std::string& o = args[i];
        if (o == "-0" || o == "-1" || o == "-2") {
            // The digit becomes the level: "-2" gives '2' - '0' = 2.
            options.level = static_cast<lha::HeaderLevel>(o[1] - '0');
        } else if (o == "-z") {
            options.store = true;
        } else if (o == "-f") {
            options.replace = true;
        } else if (o == "--long-names") {
            options.dosNames = false;
        } else if (o == "-C" && i + 1 < args.size()) {
            options.base = args[++i];
        } else {
            err << "lzhtool: unknown option " << o << " for a\n\n" << kUsage;
            return kFatal;
        }
    }
    // The archive is args[i] and at least one input must follow: "a -z out.lzh" leaves i = 2 with
    // 3 arguments, fewer than 4, so it is refused.
    if (args.size() < i + 2) {
        err << "lzhtool: a needs an archive and at least one file or folder\n\n" << kUsage;
        return kFatal;
    }
    const std::vector<std::string> inputs(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                          args.end());
    return CreateArchive(args[i], inputs, options, out, err);
}

}  // namespace

// Help is checked first and "a" is handed off before the generic parse, because its options differ
// from those of l, t and x.
int RunLzhTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return kAllFine;
    }
    if (!args.empty() && args[0] == "a") return RunAdd(args, out, err);
    const bool known = !args.empty() && (args[0] == "l" || args[0] == "t" || args[0] == "x");
    std::vector<std::string> operands;
    std::vector<std::string> disks;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // `--disk` may appear anywhere after the command; its value is consumed here, so it never
        // counts as an operand.
        if (args[i] == "--disk") {
            if (i + 1 == args.size()) {
                err << "lzhtool: --disk needs an image or a folder\n\n" << kUsage;
                return kFatal;
            }
            disks.push_back(args[++i]);
        } else {
            operands.push_back(args[i]);
        }
    }
    // Only x takes a second operand (the destination); an unknown command is still parsed but then
    // refused here.
    const std::size_t most = known && args[0] == "x" ? 2 : 1;
    if (!known || operands.empty() || operands.size() > most) {
        err << "lzhtool: bad usage\n\n" << kUsage;
        return kFatal;
    }

    const std::string& name = operands[0];
    ArchiveLayout layout;
    try {
        // InspectArchive reports unreadable inputs by throwing; the message is printed and the
        // status is 2.
        layout = InspectArchive(name, disks);
    } catch (const std::exception& error) {
        err << "lzhtool: " << error.what() << '\n';
        return kFatal;
    }
    if (args[0] == "l") return List(name, std::move(layout), out, err);
    if (args[0] == "t") return Extract(name, std::move(layout), fs::path(), false, out, err);

    // The error_code overloads never throw; the is_directory test catches both a failed creation
    // and an existing path that is not a folder.
    const fs::path destination = operands.size() == 2 ? fs::path(operands[1]) : fs::current_path();
    std::error_code error;
    fs::create_directories(destination, error);
    if (!fs::is_directory(destination, error)) {
        err << "lzhtool: cannot create destination folder " << destination.string() << '\n';
        return kFatal;
    }
    return Extract(name, std::move(layout), destination, true, out, err);
}

}  // namespace lzhtool
