// State that belongs to the current machine, such as its open devices or its current
// directories: the first use after the machine has changed (SetCurrentMachine) finds a fresh
// one. The one home of the "start afresh with a new machine" rule.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine/machine.h"

namespace platform {

template <class T>
class PerMachine {
  public:
    // `fresh` makes the state for a new machine; without it the state is value-initialised.
    using Maker = T (*)();
    explicit PerMachine(Maker fresh = nullptr) : fresh_(fresh) {}

    T& Get() {
        const std::uint32_t now = MachineGeneration();
        if (!value_ || generation_ != now) {
            value_.reset();
            if (fresh_)
                value_.emplace(fresh_());
            else
                value_.emplace();
            generation_ = now;
        }
        return *value_;
    }

  private:
    Maker fresh_;
    std::optional<T> value_;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
