// PLOVER, the group maker: adds the items of PLOVER.INI (beside its own program file) to a
// Program Manager group over DDE, one conversation per item, inside the opening of its small
// dialog, and ends.
#pragma once

#include <string_view>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace plover {

// Announces PLOVER's module (program path as Windows reports it) with its dialog template.
HINSTANCE AnnouncePloverModule(std::string_view programPath);

// Registers the window class PLOVER4QUILLET of PLOVER's dialog (once); false when it cannot.
bool RegisterPloverClass(HINSTANCE instance);

// The exit code when PLOVER.INI is missing. The original ended with 0 as after its work; a
// caller must be able to tell that nothing was done.
inline constexpr int kMissingScriptExitCode = 1;

}  // namespace plover

// The entry point with the arguments Windows gives a program; `previous` is not null when
// another copy runs (this one then ends at once with 0). Returns the exit code; a missing
// script ends it through platform::ProgramEnd (run it with platform::RunWinMain).
int PloverMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);

// The dialog procedure of the dialog PLOVER4QUILLET, exported by name.
BOOL MAINWNDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
