// KERNEL calls that name the machine's Windows folders. (GetVersion is in
// platform/user/environment.h; SetCurrentMachine hands it the machine's version.)
#pragma once

#include "platform/base/win_types.h"

// Copies the Windows folder (as "C:\WINDOWS", no trailing backslash) into `buffer` of `size`
// bytes. Returns the length copied without the zero; when the buffer is too small, nothing is
// copied and the size needed (zero included) is returned.
UINT GetWindowsDirectory(char* buffer, UINT size);
// The same for the system folder.
UINT GetSystemDirectory(char* buffer, UINT size);
