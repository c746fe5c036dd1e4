// Small services of the system: version, error mode, beep.
#pragma once

#include "platform/base/win_types.h"

// Major version in the low byte, minor version in the high byte of the low word (3.10: 0x0A03);
// the DOS version in the high word (6.22: 0x0616).
DWORD GetVersion();
inline constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
inline constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
inline constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
// Sets the error mode and returns the previous one.
UINT SetErrorMode(UINT mode);
// Sounds the beep of the given kind (an MB_ICON value, 0 or 0xFFFF); the frontend decides how.
BOOL MessageBeep(UINT type);

namespace platform {
// The Windows version the machine reports (GetVersion's low word, e.g. 0x0A03 or 0x0003).
void SetWindowsVersion(WORD version);
UINT GetErrorMode();
}  // namespace platform
