/*
 * Per-task settings read through the Windows calls: the version GetVersion reports, the error mode
 * SetErrorMode swaps and GetErrorMode reads, plus beeps, which go to the frontend.
 */
#include "platform/user/environment.h"

#include "platform/user/frontend.h"
#include "platform/user/task.h"

DWORD GetVersion() {
    // DOS 6.22 in the high word.
    return MAKELONG(platform::CurrentTask().windowsVersion, 0x0616);
}

UINT SetErrorMode(UINT mode) {
    platform::Task& task = platform::CurrentTask();
    const UINT old = task.errorMode;
    task.errorMode = mode;
    return old;
}

BOOL MessageBeep(UINT type) {
    platform::CurrentFrontend().Beep(type);
    return TRUE;
}

namespace platform {

void SetWindowsVersion(WORD version) {
    CurrentTask().windowsVersion = version;
}

UINT GetErrorMode() {
    return CurrentTask().errorMode;
}

}  // namespace platform
