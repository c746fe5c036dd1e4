// Watches the answers of an unattended run for a cycle that makes no progress: the same round of
// dialogs and message boxes, in the same state and answered the same way, over and over (a
// refused target directory answered with Ok again and again, a missing drive reported after each
// Ok). A step is what was on screen and the answer given; steps that differ, or something new
// happening between them (a disk put in, a print job, a program started), are progress.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace frontend {

class AnswerCycles {
  public:
    // `rounds`: how many times in a row a cycle of two or more different steps may come round
    // before it counts as endless (0: never). A single step repeated is not a cycle here.
    explicit AnswerCycles(int rounds) : rounds_(rounds) {}

    // Records one step: `state` identifies what was on screen and the answer, `label` names it
    // for people. Returns the cycle, its steps' labels joined by " -> ", when it has come round
    // `rounds` times in a row.
    std::optional<std::string> Add(const std::string& state, std::string label);
    // Something new happened: what went before cannot be part of an endless cycle.
    void Progress();

    // The longest cycle looked for, in steps.
    static constexpr std::size_t kLongestCycle = 16;

  private:
    struct Step {
        std::size_t state;  // a hash of the state
        std::string label;
    };

    int rounds_;
    std::deque<Step> steps_;  // the latest steps since the last progress, oldest first
};

}  // namespace frontend
