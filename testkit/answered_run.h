// A run answered from rules, as `--answers FILE` answers a program: a headless frontend (one at
// a time) that follows the answer rules, with the transcript of what the run showed.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/frontend/answer_rules.h"
#include "platform/frontend/automation.h"
#include "platform/user/frontend.h"

namespace testkit {

// Lines of answer rules that name the controls by their ids: the text a control gets when its
// dialog is shown, and the control pressed at each showing in turn.
inline std::string SetLine(int controlId, std::string_view text) {
    return "Set" + std::to_string(controlId) + "=" + std::string(text) + "\n";
}
inline std::string PressLine(std::initializer_list<int> controlIds) {
    std::string line = "Press=";
    for (const int id : controlIds) line += std::to_string(id) + ",";
    line.back() = '\n';
    return line;
}

class AnsweredRun {
  public:
    // Runs `program` under a fresh frontend answering with `rules`; `prepare` may add handlers
    // before. The frontend's end of a run (nothing left to answer) counts as exit status 2.
    int Run(std::string_view rules, const std::function<int()>& program,
            const std::function<void(frontend::Automation&)>& prepare = {}) {
        frontend::HeadlessFrontend::Options options;
        options.rules = frontend::ParseAnswerRules(rules);
        automation_.reset();  // one frontend at a time
        automation_ = std::make_unique<frontend::Automation>(std::move(options));
        if (prepare) prepare(*automation_);
        try {
            return program();
        } catch (const platform::RunEnded&) {
            return 2;
        }
    }

    // The transcript lines of the last run.
    const std::vector<std::string>& Log() const { return automation_->Log().Lines(); }
    // Its message-box lines, their text in UTF-8 as the transcript holds it.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const std::string& line : Log())
            if (line.find("\"event\":\"message\"") != std::string::npos) out.push_back(line);
        return out;
    }
    // The number of its lines that contain `part`.
    int CountLines(std::string_view part) const {
        int n = 0;
        for (const std::string& line : Log())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

  private:
    std::unique_ptr<frontend::Automation> automation_;
};

}  // namespace testkit
