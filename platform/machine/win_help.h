// WinHelp on the machine: the call is reported to the frontend (the transcript records the file
// and the command). A help file that does not exist fails, as the help program reports it;
// HELP_QUIT always succeeds.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_KEY = 0x0101;

BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD data);
