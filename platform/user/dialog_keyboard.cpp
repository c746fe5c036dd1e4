// The keyboard interface of dialogs.
#include "platform/user/dialog.h"
#include "platform/user/dialog_data.h"
#include "platform/user/dialog_mnemonics.h"
#include "platform/user/frontend.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using platform::HandleDialogArrow;
using platform::HandleDialogMnemonic;

namespace {

// Asks the control itself, so any control answering a push-button code counts, whatever its class.
bool IsPushButton(HWND hwnd) {
    const LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, 0, 0);
    return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// When no control has this id, the command is still sent with a null handle, so Enter reaches IDOK
// even without an OK button.
void Command(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    // A disabled button cannot be pressed from the keyboard either.
    if (!IsNull(control) && !IsWindowEnabled(control)) return;
    platform::CurrentFrontend().ButtonPressed(dialog, id);
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
                MAKELPARAM(HandleWord(control), BN_CLICKED));
}

bool IsDialogKey(WPARAM key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

}  // namespace

namespace platform {

void SetDialogFocus(HWND control) {
    SetFocus(control);
    // SetFocus may leave the focus elsewhere, so text is selected only if the control took it;
    // EM_SETSEL from 0 to 0xFFFF selects all of it.
    if (GetFocus() == control && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
}

}  // namespace platform

// Stops are taken in child order and wrap around; a control that is not a stop leads forward to
// the first and back to the last. With three stops, going back from index 0 gives (0 + 3 - 1) % 3
// = 2.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> stops;
    for (HWND c = GetWindow(dialog, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT))
        if (platform::IsTabStop(c)) stops.push_back(c);
    if (stops.empty()) return HWND{};
    const auto it = std::find(stops.begin(), stops.end(), control);
    if (it == stops.end()) return previous ? stops.back() : stops.front();
    const auto index = static_cast<std::size_t>(it - stops.begin());
    if (previous) return stops[(index + stops.size() - 1) % stops.size()];
    return stops[(index + 1) % stops.size()];
}

// Returns FALSE only for a null message, a dead dialog or another window's message; anything else
// is consumed as a dialog key or translated and dispatched here.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    const HWND target = msg->hwnd;
    if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSCHAR) {
        const LRESULT code = SendMessage(target, WM_GETDLGCODE, msg->wParam, 0);
        const bool wantsAll = code & DLGC_WANTALLKEYS;
        // DLGC_WANTALLKEYS leaves Tab, Enter and Escape to the control.
        if (msg->message == WM_KEYDOWN && IsDialogKey(msg->wParam) && !wantsAll) {
            switch (msg->wParam) {
                case VK_TAB: {
                    // A control that wants Tab gets it: break goes on to arrows, mnemonics and
                    // dispatch.
                    if (code & DLGC_WANTTAB) break;
                    const BOOL backwards = GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE;
                    const HWND next = GetNextDlgTabItem(dialog, GetFocus(), backwards);
                    if (!IsNull(next)) platform::SetDialogFocus(next);
                    return TRUE;
                }
                case VK_RETURN: {
                    const HWND focus = GetFocus();
                    if (IsChild(dialog, focus) && IsPushButton(focus) && IsWindowEnabled(focus)) {
                        Command(dialog, GetDlgCtrlID(focus));
                        return TRUE;
                    }
                    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                    // When DM_GETDEFID reports no default id, Enter presses IDOK.
                    Command(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
                    return TRUE;
                }
                case VK_ESCAPE:
                    Command(dialog, IDCANCEL);
                    return TRUE;
            }
        }
        if (HandleDialogArrow(dialog, *msg, code) || HandleDialogMnemonic(dialog, *msg, code))
            return TRUE;
        // The characters of the keys handled above are not typed anywhere.
        if (msg->message == WM_CHAR && !wantsAll &&
            (msg->wParam == '\r' || msg->wParam == 0x1B ||
             (msg->wParam == '\t' && !(code & DLGC_WANTTAB))))
            return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

// Dialogs use their own font's base units, other windows the defaults; with a base unit of 8, left
// 10 becomes 10 * 8 / 4 = 20 pixels.
void MapDialogRect(HWND dialog, RECT* rect) {
    if (!rect) return;
    const platform::DialogData* d = platform::DialogDataOf(dialog);
    const int bx = d ? d->baseUnitX : gdi::kDialogBaseUnitX;
    const int by = d ? d->baseUnitY : gdi::kDialogBaseUnitY;
    *rect = RECT{DialogUnitsToPixelsX(rect->left, bx), DialogUnitsToPixelsY(rect->top, by),
                 DialogUnitsToPixelsX(rect->right, bx), DialogUnitsToPixelsY(rect->bottom, by)};
}
