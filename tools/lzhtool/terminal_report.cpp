#include "tools/lzhtool/terminal_report.h"

#include <algorithm>
#include <cstdio>

namespace lzhtool {

std::string WithControlsEscaped(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        // A control character would act on the terminal instead of showing.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        shown += escaped;
    }
    return shown;
}

std::string DisplayName(const std::string& memberName) {
    std::string shown = memberName;
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return WithControlsEscaped(shown);
}

TerminalReport::TerminalReport(std::string archiveName, std::string verb, HostFiles& files,
                               std::ostream& out, std::ostream& err)
    : archiveName_(std::move(archiveName)),
      verb_(std::move(verb)),
      files_(files),
      out_(out),
      err_(err) {}

void TerminalReport::BeginMember(const lha::LhaMemberHeader& member) {
    member_ = DisplayName(member.Name);
    memberFailed_ = false;
    unknownMethod_ = false;
    ++members_;
    if (!verb_.empty()) out_ << verb_ << ' ' << member_ << '\n';
}

void TerminalReport::Fail(const std::string& what) {
    err_ << "lzhtool: " << archiveName_ << ": " << member_ << ": " << what << '\n';
    if (!memberFailed_) ++failedMembers_;
    memberFailed_ = true;
}

void TerminalReport::MemberFailed(lha::MemberProblem problem, const std::string&) {
    switch (problem) {
        case lha::MemberProblem::CannotOpen:
            Fail("cannot create the output file (or its name leaves the destination); skipped");
            break;
        case lha::MemberProblem::UnknownMethod:
            // The reader has created the output already; a member the tool cannot decode
            // leaves nothing behind, and its CRC comparison on no data says nothing more.
            files_.DiscardLastOutput();
            unknownMethod_ = true;
            Fail("compression method not supported; skipped");
            break;
        case lha::MemberProblem::CrcError:
            if (!unknownMethod_) Fail("CRC error: the data is damaged");
            break;
        case lha::MemberProblem::CannotOpenArchive:
            err_ << "lzhtool: cannot open archive " << archiveName_ << '\n';
            break;
    }
}

void TerminalReport::ArchiveFailed(lha::ArchiveFault fault) {
    err_ << "lzhtool: " << archiveName_ << ": ";
    // A full disk or another write error is no damage of the archive: the output is named with
    // the system's reason, and the cut file is removed.
    if (fault == lha::ArchiveFault::UnableToWrite && files_.LastOutput()) {
        writeFailed_ = true;
        err_ << member_ << ": cannot write " << *files_.LastOutput() << ": "
             << (files_.WriteError().empty() ? "short write" : files_.WriteError())
             << " (extraction stopped)\n";
        files_.DiscardLastOutput();
        return;
    }
    // A header is read between members; the other faults arise inside the current one.
    if (fault == lha::ArchiveFault::HeaderSum) {
        err_ << (member_.empty() ? "first member header: "
                                 : "header after member " + member_ + ": ");
    } else if (!member_.empty()) {
        err_ << member_ << ": ";
    }
    err_ << lha::FaultText(fault) << " (the archive is damaged; extraction abandoned)\n";
}

}  // namespace lzhtool
