// The default push button follows the focus: a focused push button is drawn as the default (and
// Enter presses it); when the focus goes to another kind of control, the dialog's own default
// button takes the thick border back.
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/user/dialog_data.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace platform {

namespace {

// A plain or default push button (not one the program draws itself).
bool IsPlainPushButton(HWND hwnd) {
    char name[16];
    if (!GetClassName(hwnd, name, sizeof name) || !codepage::AnsiEqualNoCase(name, "BUTTON"))
        return false;
    const DWORD kind = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

}  // namespace

void DefaultButtonFollowsFocus(HWND focus) {
    const HWND dialog = GetParent(focus);
    const DialogData* d = DialogDataOf(dialog);
    if (!d) return;
    const HWND chosen = IsPlainPushButton(focus) ? focus : GetDlgItem(dialog, d->defaultId);
    for (HWND c = GetWindow(dialog, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsPlainPushButton(c)) continue;
        const DWORD kind = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & 0x0F;
        const DWORD wanted = c == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if (kind != wanted) SendMessage(c, BM_SETSTYLE, wanted, MAKELPARAM(TRUE, 0));
    }
}

}  // namespace platform
