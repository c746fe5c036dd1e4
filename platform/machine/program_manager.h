// The Program Manager of the simulated machine, as a DDE server in every program of ours that
// runs on it: a hidden window that answers the broadcast WM_DDE_INITIATE for service and topic
// "PROGMAN", carries out the command blocks of WM_DDE_EXECUTE on the machine's group files
// (group_store.h) and acknowledges each, and answers WM_DDE_TERMINATE. Its window is made when a
// program first broadcasts WM_DDE_INITIATE, where the machine has a Windows folder and
// machine.ini does not switch it off:
//   [Devices]
//   progman=0   ; no Program Manager answers (1 when not given)
#pragma once

#include "platform/base/handles.h"

namespace platform {

// Lets the Program Manager join the broadcasts of the task (called when a machine is set).
void EnableProgramManager();

// Whether the current machine has a Program Manager: a Windows folder and no switch against it.
bool MachineHasProgramManager();

// The Program Manager's DDE window in this task; null until a broadcast made it.
HWND ProgramManagerWindow();

}  // namespace platform
