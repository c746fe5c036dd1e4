// A report for the reader's tests that records what the user would have seen.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/lha/archive_report.h"

namespace archive::testing {

enum class Answer { Yes, No, Cancel };

class RecordingReport : public ArchiveReport {
  public:
    // "show:PATH", "percent:N", "message:ID:ARG", "fatal:TEXT", "ask:EXISTING|NEW|SIZE"
    std::vector<std::string> events;
    bool askForOverwrite = false;
    std::deque<Answer> answers;
    bool stopRequested = false;
    int lampMoves = 0;
    int pumps = 0;

    void ShowOutputName(const std::string& outputPath) override;
    void SetPercent(unsigned percent) override;
    void MoveLamp() override { ++lampMoves; }
    void PumpMessages() override { ++pumps; }
    bool AskForOverwrite() override { return askForOverwrite; }
    bool AskOverwrite(const std::string& existingPath, const std::string& newPath,
                      const LhaMemberHeader& member) override;
    bool StopRequested() override { return stopRequested; }
    void ReportMemberError(MemberMessage message, const std::string& argument) override;
    void ReportFatal(std::string_view message) override;

    // The events of one kind ("percent", "message", ...), without their prefix.
    std::vector<std::string> Only(const std::string& kind) const;
};

}  // namespace archive::testing
