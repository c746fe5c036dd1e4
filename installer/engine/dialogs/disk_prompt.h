// The prompt for the next disk of the set: a message box owned by the main dialog that names the
// disk and the drive it goes into, with OK and Cancel.
#pragma once

#include "installer/engine/run_view.h"
#include "installer/state/install_session.h"
#include "platform/base/handles.h"

namespace installer::engine::dialogs {

// Asks for disk `disk` (from 1) in drive `driveLetter` after the exclamation beep.
DiskPromptAnswer PromptForDisk(const InstallSession& session, HWND owner, unsigned disk,
                               char driveLetter);

}  // namespace installer::engine::dialogs
