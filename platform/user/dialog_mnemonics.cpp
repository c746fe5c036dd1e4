#include "platform/user/dialog_mnemonics.h"

#include <cctype>
#include <string>
#include <vector>

#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/mnemonic.h"
#include "platform/user/window.h"

namespace platform {

namespace {

bool Reachable(HWND control) {
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

char MnemonicOf(HWND control) {
    char text[256];
    GetWindowText(control, text, sizeof text);
    int index = -1;
    const std::string shown = WithoutMnemonic(text, &index);
    if (index < 0) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(shown[index])));
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND c = GetWindow(dialog, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT))
        controls.push_back(c);
    return controls;
}

// What the underlined letter of `control` does: a label hands the focus on to the control after
// it; a button is pressed (a check box or radio button clicked); anything else takes the focus.
void Activate(HWND control) {
    const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_STATIC) {
        for (HWND next = GetWindow(control, GW_HWNDNEXT); !IsNull(next);
             next = GetWindow(next, GW_HWNDNEXT))
            if (Reachable(next) && !(SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) {
                SetFocus(next);
                return;
            }
        return;
    }
    SetFocus(control);
    if (code & DLGC_BUTTON) SendMessage(control, WM_CHAR, ' ', 0);
}

}  // namespace

bool HandleDialogMnemonic(HWND dialog, const MSG& msg, LRESULT focusCode) {
    const bool alt = msg.message == WM_SYSCHAR;
    const bool plain = msg.message == WM_CHAR && !(focusCode & DLGC_WANTCHARS);
    if (!alt && !plain) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<int>(msg.wParam & 0xFF)));
    if (!std::isalnum(static_cast<unsigned char>(letter))) return false;
    // The search starts after the focused control, so that the same letter twice reaches the next.
    const std::vector<HWND> controls = Controls(dialog);
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == GetFocus()) start = i + 1;
    for (std::size_t n = 0; n < controls.size(); ++n) {
        const HWND c = controls[(start + n) % controls.size()];
        if (!Reachable(c) || MnemonicOf(c) != letter) continue;
        Activate(c);
        return true;
    }
    return alt;  // Alt with a letter nobody has is swallowed, as a beep would be
}

bool HandleDialogArrow(HWND dialog, const MSG& msg, LRESULT focusCode) {
    if (msg.message != WM_KEYDOWN || (focusCode & DLGC_WANTARROWS)) return false;
    const bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
    if (!back && msg.wParam != VK_RIGHT && msg.wParam != VK_DOWN) return false;
    // The group of the focused control: from the control with WS_GROUP before it to the next.
    const std::vector<HWND> controls = Controls(dialog);
    const HWND focus = GetFocus();
    std::size_t at = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == focus) at = i;
    if (at == controls.size()) return false;
    std::size_t first = at;
    while (first > 0 && !(GetWindowLong(controls[first], GWL_STYLE) & WS_GROUP)) --first;
    std::size_t end = at + 1;
    while (end < controls.size() && !(GetWindowLong(controls[end], GWL_STYLE) & WS_GROUP)) ++end;
    const std::size_t size = end - first;
    for (std::size_t n = 1; n < size; ++n) {
        const std::size_t offset = back ? size - n : n;
        const HWND c = controls[first + (at - first + offset) % size];
        if (!Reachable(c) || (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) continue;
        SetFocus(c);
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessage(c, WM_CHAR, ' ', 0);
        return true;
    }
    return true;
}

}  // namespace platform
