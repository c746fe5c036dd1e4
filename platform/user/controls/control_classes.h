// The built-in window classes: the dialog class and the controls BUTTON, EDIT, STATIC, LISTBOX.
#pragma once

#include "platform/user/messages.h"

namespace platform {

inline constexpr const char* kDialogClassName = "#32770";

// Registers the built-in classes as global classes; safe to call more than once.
void RegisterBuiltInClasses();

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
