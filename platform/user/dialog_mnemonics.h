// The keys of a dialog besides Tab, Enter and Escape: the underlined letters of its controls
// (with Alt, or alone where the focused control takes no characters) and the arrows, which move
// within a group of controls and select a radio button as they reach it.
#pragma once

#include "platform/base/handles.h"
#include "platform/user/messages.h"

namespace platform {

// `focusCode` is what the focused control answers to WM_GETDLGCODE. True when the message was
// such a key and has been dealt with.
bool HandleDialogMnemonic(HWND dialog, const MSG& msg, LRESULT focusCode);
bool HandleDialogArrow(HWND dialog, const MSG& msg, LRESULT focusCode);

}  // namespace platform
