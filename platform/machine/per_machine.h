// State that belongs to the current machine, such as its open devices or its current
// directories: the first use after the machine has changed (SetCurrentMachine) finds a fresh
// one. The one home of the "start afresh with a new machine" rule.
#pragma once

#include <cstdint>
#include <memory>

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
            value_.reset();  // the old machine's state goes before the new one is made
            value_ = fresh_ ? std::make_unique<T>(fresh_()) : std::make_unique<T>();
            generation_ = now;
        }
        return *value_;
    }

  private:
    Maker fresh_;
    // Held on the heap rather than in std::optional: g++ 12 at -O2 reports the optional's
    // reset as a use of uninitialised members (-Wmaybe-uninitialized), which -Werror makes fatal.
    std::unique_ptr<T> value_;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
