/*
 * Builds the session each new machine starts with, and keeps the single process-wide MachineState,
 * made on first use.
 */
#include "platform/machine/machine_state.h"

namespace platform {

MachineSession FreshMachineSession() {
    MachineSession session;
    session.currentDirectories = dos::StartingDirectories(CurrentMachine());
    return session;
}

MachineState& ProcessMachineState() {
    static MachineState state;
    return state;
}

}  // namespace platform
