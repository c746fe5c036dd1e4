// Timers driven by the layer's clock. A due timer puts one WM_TIMER in front of the window (never
// more than one waiting per timer); time moves only as the frontend lets it (virtual in headless
// runs), so timers fire in time order and nothing sleeps.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

// Starts (or restarts) timer `id` of `hwnd`, every `elapse` milliseconds (0 counts as 1). With a
// null window the layer picks a new id, which it returns. 0 when `hwnd` is not a window.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);
