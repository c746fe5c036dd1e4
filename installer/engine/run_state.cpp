#include "installer/engine/run_state.h"

namespace installer::engine {

WORD TotalBarValue(DWORD bytesInstalled, LONG bytesExpected) {
    double p = static_cast<double>(bytesInstalled) * 100.0 /
               static_cast<double>(static_cast<DWORD>(bytesExpected));
    // A total of 0 divides to infinity (or NaN for 0 / 0); both count as complete.
    if (!(p <= 100.0)) p = 100.0;
    return static_cast<WORD>(static_cast<int>(p) + 1);
}

void UpdateTotalBar(RunView& view, const RunState& state) {
    view.SetTotalBar(TotalBarValue(state.BytesInstalled, state.BytesExpected));
}

void RecordNotInstalled(RunState& state) {
    state.SomethingNotInstalled = TRUE;
}

}  // namespace installer::engine
