#include "platform/frontend/answer_cycles.h"

#include <functional>

namespace frontend {

std::optional<std::string> AnswerCycles::Add(const std::string& state, std::string label) {
    if (rounds_ <= 0) return std::nullopt;
    steps_.push_back(Step{std::hash<std::string>{}(state), std::move(label)});
    const std::size_t rounds = static_cast<std::size_t>(rounds_);
    // Only as many steps are kept as the longest cycle needs for all its rounds.
    while (steps_.size() > kLongestCycle * rounds) steps_.pop_front();

    const std::size_t n = steps_.size();
    for (std::size_t length = 2; length <= kLongestCycle && length * rounds <= n; ++length) {
        const std::size_t first = n - length * rounds;
        bool repeats = true;
        for (std::size_t i = first + length; repeats && i < n; ++i)
            repeats = steps_[i].state == steps_[i - length].state;
        if (!repeats) continue;
        // One step over and over is left to the count of the same box in a row.
        bool varied = false;
        for (std::size_t i = n - length + 1; !varied && i < n; ++i)
            varied = steps_[i].state != steps_[i - 1].state;
        if (!varied) continue;
        std::string cycle;
        for (std::size_t i = n - length; i < n; ++i)
            cycle += (cycle.empty() ? "" : " -> ") + steps_[i].label;
        return cycle;
    }
    return std::nullopt;
}

void AnswerCycles::Progress() {
    steps_.clear();
}

}  // namespace frontend
