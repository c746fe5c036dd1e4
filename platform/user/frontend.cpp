#include "platform/user/frontend.h"

#include "platform/user/task.h"

namespace platform {

namespace {

// Gives no input: time moves on to the next timer, and a wait for nothing ends the run.
class NoInputFrontend : public Frontend {
  public:
    bool WaitForInput(std::optional<DWORD> nextTimer) override {
        if (!nextTimer) throw RunEnded("the program waits for input, but no frontend gives any", 1);
        return false;
    }
};

}  // namespace

Frontend& CurrentFrontend() {
    static NoInputFrontend fallback;
    Frontend* f = CurrentTask().frontend;
    return f ? *f : fallback;
}

Frontend* SetFrontend(Frontend* frontend) {
    Frontend* previous = CurrentTask().frontend;
    CurrentTask().frontend = frontend;
    return previous;
}

}  // namespace platform
