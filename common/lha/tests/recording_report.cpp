#include "common/lha/tests/recording_report.h"

namespace archive::testing {

void RecordingReport::ShowOutputName(const std::string& outputPath) {
    events.push_back("show:" + outputPath);
}

void RecordingReport::SetPercent(unsigned percent) {
    events.push_back("percent:" + std::to_string(percent));
}

bool RecordingReport::AskOverwrite(const std::string& existingPath, const std::string& newPath,
                                   const LhaMemberHeader& member) {
    events.push_back("ask:" + existingPath + "|" + newPath + "|" +
                     std::to_string(member.UnpackedSize));
    // Each question starts with the stop flag cleared; only Cancel sets it.
    stopRequested = false;
    const Answer answer = answers.empty() ? Answer::Yes : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (answer == Answer::Cancel) stopRequested = true;
    return answer == Answer::Yes;
}

void RecordingReport::ReportMemberError(MemberMessage message, const std::string& argument) {
    events.push_back("message:" + std::to_string(static_cast<int>(message)) + ":" + argument);
}

void RecordingReport::ReportFatal(std::string_view message) {
    events.push_back("fatal:" + std::string(message));
}

std::vector<std::string> RecordingReport::Only(const std::string& kind) const {
    std::vector<std::string> out;
    const std::string prefix = kind + ":";
    for (const auto& event : events) {
        if (event.rfind(prefix, 0) == 0) out.push_back(event.substr(prefix.size()));
    }
    return out;
}

}  // namespace archive::testing
