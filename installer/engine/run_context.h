// What the parts of an install run work on: the view that shows the run and answers its
// questions, the run's session, and the completion steps that the parts above the engine bring.
#pragma once

#include "installer/engine/completion_steps.h"
#include "installer/engine/run_state.h"
#include "installer/engine/run_view.h"
#include "installer/state/install_session.h"

namespace installer::engine {

struct RunContext {
    RunView& view;
    InstallSession& session;  // what the run knows
    RunState& state;          // the run's fields of the session (session.run)
    CompletionSteps steps;
};

}  // namespace installer::engine
