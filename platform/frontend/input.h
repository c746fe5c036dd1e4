// Input as a person gives it: mouse clicks on controls, keys and typed text, posted to the
// task's queue so that the program sees them when it next takes messages.
#pragma once

#include <string_view>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace frontend {

// Clicks the middle of a window (button down and up). False when it is not a visible, enabled
// window: such a control cannot be clicked.
bool PostClick(HWND hwnd);
// Clicks at a point of the window's client area.
bool PostClickAt(HWND hwnd, int x, int y);
// Presses and releases a key on the window that has the focus in `window` (or `window` itself),
// with Shift held down when `shift` is set.
void PostKey(HWND window, WPARAM virtualKey, bool shift = false);
// Types Windows-1252 text, one WM_CHAR per character; "\n" presses the Enter key.
void PostText(HWND window, std::string_view ansi);
// The window keyboard input for `window` goes to: its focused descendant, or itself.
HWND KeyboardTarget(HWND window);

}  // namespace frontend
