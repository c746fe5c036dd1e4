// How an installer dialog procedure finds the state its dialog works on: the object whose address
// the opener passed as the init parameter (DialogBoxParam) is hung on the dialog as a window
// property at WM_INITDIALOG, and every later message finds it there. The property goes with the
// window; the object lives on the opener's stack until the modal dialog has ended.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/window.h"

namespace installer {

inline constexpr char kDialogStateProperty[] = "TessaroDialogState";

// The init parameter of a dialog opened for `state`.
template <class State>
LPARAM DialogStateParam(State& state) {
    return reinterpret_cast<LPARAM>(&state);
}

// At WM_INITDIALOG: hangs the object of `initParam` on `dialog` and returns it.
template <class State>
State* BindDialogState(HWND dialog, LPARAM initParam) {
    SetProp(dialog, kDialogStateProperty, initParam);
    return reinterpret_cast<State*>(initParam);
}

// The object hung on `dialog`; null before WM_INITDIALOG (or for a dialog opened without one).
template <class State>
State* DialogState(HWND dialog) {
    return reinterpret_cast<State*>(GetProp(dialog, kDialogStateProperty));
}

// Takes the object off `dialog`: later messages of the dialog find none (a dialog whose work is
// over, still on the screen until its procedure returns).
inline void UnbindDialogState(HWND dialog) {
    RemoveProp(dialog, kDialogStateProperty);
}

}  // namespace installer
