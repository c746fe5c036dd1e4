// A top-level window of a class of the test's own, for tests that need an owner or parent.
#pragma once

#include <string>

#include "platform/user/module.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

// Registers `className` with `proc` (once per process; the class outlives task resets) and makes
// a visible pop-up window of it at `rect` (screen coordinates).
inline HWND MakeTestWindow(const char* className, WNDPROC proc, RECT rect) {
    static const HINSTANCE instance = AddModule("WINTEST", "C:\\WINTEST.EXE", {});
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    return CreateWindow(className, className, WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                        rect.Width(), rect.Height(), HWND{}, HMENU{}, instance, nullptr);
}
