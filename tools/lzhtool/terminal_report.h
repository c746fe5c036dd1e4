// The reader's reports on the terminal: messages name the archive and the member, and the
// outcome of every member is counted for the exit status.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "common/lha/extraction_progress.h"
#include "tools/lzhtool/host_files.h"

namespace lzhtool {

class TerminalReport : public lha::ExtractionProgress {
  public:
    // `verb` is printed before each member ("extracting", "testing").
    TerminalReport(std::string archiveName, std::string verb, HostFiles& files, std::ostream& out,
                   std::ostream& err);

    void BeginMember(const lha::LhaMemberHeader& member) override;
    void MemberFailed(lha::MemberProblem problem, const std::string& argument) override;
    void ArchiveFailed(lha::ArchiveFault fault) override;

    int failedMembers() const { return failedMembers_; }
    // True when the extraction stopped because an output could not be written.
    bool writeFailed() const { return writeFailed_; }
    int members() const { return members_; }

  private:
    void Fail(const std::string& what);

    std::string archiveName_;
    std::string verb_;
    HostFiles& files_;
    std::ostream& out_;
    std::ostream& err_;
    std::string member_;
    bool memberFailed_ = false;
    bool unknownMethod_ = false;
    bool writeFailed_ = false;
    int failedMembers_ = 0;
    int members_ = 0;
};

// A text for the terminal: control characters are written as \xHH.
std::string WithControlsEscaped(std::string_view text);
// A member name as the host shows it: DOS separators become slashes, control characters are
// escaped.
std::string DisplayName(const std::string& memberName);

}  // namespace lzhtool
