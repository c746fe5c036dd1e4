// The task's message queue. SendMessage calls the window procedure at once; PostMessage queues.
// GetMessage and PeekMessage return, in this order: posted messages (oldest first), the quit
// message, WM_PAINT for a window that needs painting, WM_TIMER for a timer that is due. When
// nothing is ready, GetMessage waits through the frontend: it delivers input, or the clock moves
// on to the next timer; with nothing at all to wait for the frontend ends the run.
#pragma once

#include <optional>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/messages.h"

// Calls the window procedure of `hwnd`; to HWND_BROADCAST (0xFFFF) it goes to every top-level
// window in turn and returns 0. 0 for an unknown window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message; to HWND_BROADCAST one copy per top-level window. A null window posts a
// message for the task, which DispatchMessage does not deliver. FALSE for an unknown window.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// `hwnd` null takes messages of every window; a non-null window takes its own and its children's.
// `first`/`last` both 0 take every message. Returns FALSE on WM_QUIT, TRUE otherwise.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// Like GetMessage but never waits: FALSE when nothing is ready. Without PM_REMOVE the message
// stays. A call that finds no posted message lets one tick (55 milliseconds) of the clock pass,
// also when it then hands out a paint or a timer, so that timers fire while a long operation
// keeps pumping, even one that peeks without dispatching.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT options);
// Makes WM_CHAR from WM_KEYDOWN of the keys that produce a character (Enter, Escape, Tab,
// Backspace, Space); TRUE when it made one.
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of msg->hwnd (for WM_TIMER with a timer procedure in lParam, that).
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
// The state of a key as of the last key message taken from the queue: negative while it is down.
SHORT GetKeyState(int virtualKey);
// Whether the queue holds input (posted keyboard or mouse messages).
BOOL GetInputState();
namespace platform {
// Takes the next ready message like PeekMessage with PM_REMOVE, but lets no time pass when there
// is none (for frontends and tests that drive the clock themselves).
bool TakeReadyMessage(MSG* msg);
// When the next timer is due, if any.
std::optional<DWORD> NextTimerDue();
// A service of the machine whose window is made only when it is needed (the Program Manager's
// DDE window): it is called with the message before a broadcast goes to the top-level windows,
// so that it can make its window and take part. Adding one twice adds it once.
using BroadcastJoiner = void (*)(UINT message);
void AddBroadcastJoiner(BroadcastJoiner joiner);
}  // namespace platform

// Milliseconds since the task started, from the layer's clock.
DWORD GetTickCount();
// The time of the message most recently taken from the queue.
LONG GetMessageTime();
