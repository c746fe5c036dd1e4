// What the parts of an install run work on: the view that shows the run and answers its
// questions, the run's session, the completion steps that the parts above the engine bring, and
// the effects that do what the run decides (on the machine, unless a plan records them).
#pragma once

#include "installer/engine/completion_steps.h"
#include "installer/engine/run_effects.h"
#include "installer/engine/run_state.h"
#include "installer/engine/run_view.h"
#include "installer/state/install_session.h"

namespace installer::engine {

struct RunContext {
    RunView& view;
    InstallSession& session;  // what the run knows
    RunState& state;          // the run's fields of the session (session.run)
    CompletionSteps steps;
    engine::RunEffects& effects = engine::MachineEffects();
};

}  // namespace installer::engine
