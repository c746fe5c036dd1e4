// KERNEL calls that describe the machine's Windows installation.
#pragma once

#include "platform/core/win_types.h"

// Copies the Windows folder (as "C:\WINDOWS", no trailing backslash) into `buffer` of `size`
// bytes. Returns the length copied without the zero; when the buffer is too small, nothing is
// copied and the size needed (zero included) is returned.
UINT GetWindowsDirectory(char* buffer, UINT size);
// The same for the system folder.
UINT GetSystemDirectory(char* buffer, UINT size);
// Low word: Windows version, major in the low byte, minor in the high byte (3.10 = 0x0A03).
// High word: DOS version, major in the high byte.
DWORD GetVersion();
