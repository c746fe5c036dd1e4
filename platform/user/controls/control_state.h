// The state a built-in control keeps with its window, made on first use.
#pragma once

#include <memory>

#include "platform/user/task.h"
#include "platform/user/window.h"

namespace platform {

template <class State>
State* ControlState(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return nullptr;
    if (!w->control) w->control = std::make_unique<State>();
    return static_cast<State*>(w->control.get());
}

inline DWORD ControlStyle(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

}  // namespace platform
