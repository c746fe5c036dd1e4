// A report for the reader's tests that records what the installer's user would have seen: the
// reader's progress and outcomes, with member problems under the installer's string ids, and
// the answers of its overwrite question.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/lha/extraction_policy.h"
#include "common/lha/extraction_progress.h"

namespace lha::testing {

enum class Answer { Yes, No, Cancel };

class RecordingReport : public ExtractionProgress, public ExtractionPolicy {
  public:
    // "show:PATH", "percent:N", "message:ID:ARG", "fatal:TEXT", "ask:EXISTING|NEW|SIZE"
    std::vector<std::string> events;
    bool askForOverwrite = false;
    std::deque<Answer> answers;
    bool stopRequested = false;
    // As the installer does: the lamp moves before each chunk, messages are pumped before each
    // chunk and once after the last.
    int lampMoves = 0;
    int pumps = 0;

    void ShowOutputName(const std::string& outputPath) override;
    void SetPercent(unsigned percent) override;
    void ChunkStarting() override {
        ++lampMoves;
        ++pumps;
    }
    void DataDone() override { ++pumps; }
    void MemberFailed(MemberProblem problem, const std::string& argument) override;
    void ArchiveFailed(ArchiveFault fault) override;

    bool AskForOverwrite() override { return askForOverwrite; }
    bool AskOverwrite(const std::string& existingPath, const std::string& newPath,
                      const LhaMemberHeader& member) override;
    bool StopRequested() override { return stopRequested; }

    // The events of one kind ("percent", "message", ...), without their prefix.
    std::vector<std::string> Only(const std::string& kind) const;
};

}  // namespace lha::testing
