// How a Windows program of ours ends at once from deep inside its run (a missing script, memory
// that ran out): it throws ProgramEnd with its exit code, and what started its entry point
// (RunWinMain) catches it and returns the code. The program's shut-down steps are passed over, as
// when the original called exit(); nothing between the throw and RunWinMain may catch it.
#pragma once

#include <exception>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace platform {

class ProgramEnd : public std::exception {
  public:
    explicit ProgramEnd(int code) : code_(code) {}
    int Code() const { return code_; }
    const char* what() const noexcept override { return "program ended"; }

  private:
    int code_;
};

// A program's entry point with the arguments Windows gives it: `previous` is not null when
// another copy runs. Returns the exit code.
using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, const char* commandLine,
                            int show);

// Runs `winMain` and returns its exit code, or the code of the ProgramEnd that ended it.
int RunWinMain(WinMainProc winMain, HINSTANCE instance, HINSTANCE previous, const char* commandLine,
               int show);

}  // namespace platform
