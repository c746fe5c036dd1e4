// What the run does with its state (installer/state/run_state.h): the total bar and the record
// of something not installed.
#pragma once

#include "installer/engine/run_view.h"
#include "installer/state/run_state.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::engine {

// The value the total bar is sent: BytesInstalled * 100 / BytesExpected in double precision, both
// taken as unsigned 32-bit numbers, capped at 100, then its integer part plus 1.
WORD TotalBarValue(DWORD bytesInstalled, LONG bytesExpected);
// Shows TotalBarValue of `state` on the total bar of `view`.
void UpdateTotalBar(RunView& view, const RunState& state);

// Records that something of the installation was passed over after its message; the end of the
// run then reports the installation as not completed.
void RecordNotInstalled(RunState& state);

}  // namespace installer::engine
