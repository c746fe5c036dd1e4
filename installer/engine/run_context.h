// What the parts of an install run work on: the view that shows the run and answers its
// questions, the run state, and the completion steps that the parts above the engine bring.
#pragma once

#include "installer/engine/completion_steps.h"
#include "installer/engine/run_state.h"
#include "installer/engine/run_view.h"

namespace installer {

struct RunContext {
    RunView& view;
    RunState& state;  // the run's fields of the main dialog
    CompletionSteps steps;
};

// The status the program ends with when it ends normally (the exit statuses are in
// installer/state/program.h); set by the run as it goes, reset with the program state.
int RunExitStatus();
void SetRunExitStatus(int status);

}  // namespace installer
