/*
 * Turns each reader callback into a text event in `events`, prefixed with its kind, so a test can
 * compare what happened as plain strings. Overwrite questions take their answers from the
 * `answers` queue in order, and a Cancel answer raises the stop flag that the reader polls. Member
 * problems are recorded under numeric ids, and Only later pulls out one kind of event without its
 * prefix.
 */
#include "common/lha/tests/recording_report.h"

namespace lha::testing {

void RecordingReport::ShowOutputName(const std::string& outputPath) {
    events.push_back("show:" + outputPath);
}

void RecordingReport::SetPercent(unsigned percent) {
    events.push_back("percent:" + std::to_string(percent));
}

bool RecordingReport::AskOverwrite(const std::string& existingPath, const std::string& newPath,
                                   const LhaMemberHeader& member) {
    // The event joins the existing path, the new path and the member's unpacked size, separated by
    // "|".
    events.push_back("ask:" + existingPath + "|" + newPath + "|" +
                     std::to_string(member.UnpackedSize));
    // Each question starts with the stop flag cleared; only Cancel sets it.
    stopRequested = false;
    // With the queue empty every question is answered Yes. No and Cancel both return false, but
    // only Cancel also asks the reader to stop.
    const Answer answer = answers.empty() ? Answer::Yes : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (answer == Answer::Cancel) stopRequested = true;
    return answer == Answer::Yes;
}

void RecordingReport::MemberFailed(MemberProblem problem, const std::string& argument) {
    // The ids of the installer's string table that show these problems.
    int id = 0;
    switch (problem) {
        case MemberProblem::CannotOpen:
            id = 16;
            break;
        case MemberProblem::UnknownMethod:
            id = 32;
            break;
        case MemberProblem::CrcError:
            id = 33;
            break;
        case MemberProblem::CannotOpenArchive:
            id = 34;
            break;
    }
    // An empty argument still leaves the trailing colon, so an unknown method is recorded as
    // "message:32:".
    events.push_back("message:" + std::to_string(id) + ":" + argument);
}

void RecordingReport::ArchiveFailed(ArchiveFault fault) {
    events.push_back("fatal:" + std::string(FaultText(fault)));
}

std::vector<std::string> RecordingReport::Only(const std::string& kind) const {
    std::vector<std::string> out;
    const std::string prefix = kind + ":";
    for (const auto& event : events) {
        // rfind from position 0 only matches at the start. For example, Only("message") turns
        // "message:16:../out1.txt" into "16:../out1.txt".
        if (event.rfind(prefix, 0) == 0) out.push_back(event.substr(prefix.size()));
    }
    return out;
}

}  // namespace lha::testing
