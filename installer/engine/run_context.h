// What the parts of an install run work on: the main dialog's window, the run's session, the
// completion steps and the few services of the main dialog that lie above the engine.
#pragma once

#include <functional>

#include "installer/engine/completion_steps.h"
#include "installer/engine/run_state.h"
#include "installer/state/install_session.h"
#include "platform/base/handles.h"

namespace installer {

struct RunContext {
    HWND dialog{};            // the main dialog: owner of the boxes, holder of the run's controls
    InstallSession& session;  // what the run knows
    RunState& state;          // the run's fields of the session (session.run)
    CompletionSteps steps;
    // Opens the introduction video from the installer's directory and starts it playing.
    std::function<void()> playVideo;
    // Puts the main dialog's own run fields back (blink phase, DDE link) for a fresh run.
    std::function<void()> resetDialogFields;
    // Closes the main dialog the way its Ok action does; the program then ends.
    std::function<void()> closeMainDialog;
    // Invalidates the copy lamp and the decompression lamp (both), or the decompression lamp
    // alone (it moves on by one blink phase), without erasing.
    std::function<void()> invalidateLamps;
    std::function<void()> moveDecompressLamp;
};

}  // namespace installer
