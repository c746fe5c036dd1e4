/*
 * Builds dialogs from templates and runs them. CreateDialogIndirectParam sizes the window from the
 * template's dialog units and attaches a DialogData holding the procedure, font, base units and
 * default id. It then creates each control and sends WM_INITDIALOG before anything is shown. The
 * DialogBox calls create the dialog hidden and hand it to RunModalDialog, which disables the owner
 * and pumps messages through IsDialogMessage until EndDialog sets the ended flag, then destroys
 * the dialog and restores the focus. DefDlgProc lets the dialog's procedure see each message first
 * and falls back to the dialog manager's own handling of closing, fonts, the default id and the
 * focus.
 */
#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/gdi.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_data.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_class_registry.h"
#include "platform/user/window_geometry.h"

namespace platform {

// Null for an unknown handle, and for a window whose dialog slot holds some other kind of
// WindowData, since the dynamic_cast then fails.
DialogData* DialogDataOf(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    return w ? dynamic_cast<DialogData*>(w->dialog.get()) : nullptr;
}

std::string DialogTemplateName(HWND hwnd) {
    const DialogData* d = DialogDataOf(hwnd);
    return d ? d->templateName : std::string();
}

bool IsMessageBox(HWND hwnd) {
    const DialogData* d = DialogDataOf(hwnd);
    return d && d->messageBox;
}

// Reads the control's own style bits, so a control counts even while its parent is still hidden.
bool IsTabStop(HWND control) {
    const auto style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

namespace {

// The first child in window order that is a tab stop, or null; it becomes WM_INITDIALOG's wParam
// and the fallback target of WM_SETFOCUS.
HWND FirstTabStop(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT))
        if (IsTabStop(c)) return c;
    return HWND{};
}

}  // namespace

int RunModalDialog(HWND dialog, HWND owner, HWND restoreFocus) {
    DialogData* data = DialogDataOf(dialog);
    // A window that is not a dialog gets -1 without any loop.
    if (!data) return -1;
    data->modal = true;
    // A dialog without owner disables nothing; one with an owner keeps it from input meanwhile.
    const bool disableOwner = !IsNull(owner) && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    // A dialog that ended while it was being set up (WM_INITDIALOG) never appears.
    if (!data->ended) ShowWindow(dialog, SW_SHOW);
    int result = -1;
    MSG msg;
    while (true) {
        // Looked up again on every turn, because a dispatched message may destroy the dialog; the
        // loop then ends with -1.
        data = DialogDataOf(dialog);
        if (!data) break;
        if (data->ended) {
            result = data->result;
            break;
        }
        // On WM_QUIT the quit is posted again with the same exit code, so the enclosing message
        // loop ends too; the dialog's result stays -1.
        if (!GetMessage(&msg, HWND{}, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Only an owner this call disabled is enabled again, and only if it still exists.
    if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (IsWindow(restoreFocus) && IsWindowEnabled(restoreFocus) && IsWindowVisible(restoreFocus))
        SetFocus(restoreFocus);
    return result;
}

}  // namespace platform

using platform::DialogData;
using platform::DialogDataOf;

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& t, HWND owner,
                               DLGPROC proc, LPARAM initParam) {
    platform::RegisterBuiltInClasses();
    const std::string className = t.className.empty() ? platform::kDialogClassName : t.className;
    if (!platform::FindWindowClass(className, instance)) return HWND{};

    // The template gives the client size; the window takes its frame around it.
    platform::Window probe;
    probe.style = t.style;
    probe.exStyle = (t.style & DS_MODALFRAME) ? platform::WS_EX_DLGMODALFRAME : 0;
    const RECT in = platform::FrameInsets(probe);
    // The template's font sets the dialog's units; the System font serves without one.
    HFONT font = HandleCast<HFONT>(GetStockObject(SYSTEM_FONT));
    HFONT ownFont{};
    if ((t.style & DS_SETFONT) && !codepage::AnsiEqualNoCase(t.fontName, "System")) {
        LOGFONT request{};
        // Points become pixels at 96 per inch, rounded: 8 points gives -(768 + 36) / 72 = -11, and
        // the negative height asks for that character height.
        request.lfHeight = static_cast<std::int16_t>(-(t.pointSize * 96 + 36) / 72);
        request.lfWeight = FW_BOLD;
        // Copies at most LF_FACESIZE - 1 characters; the zeroed request keeps the name terminated.
        t.fontName.copy(request.lfFaceName, LF_FACESIZE - 1);
        ownFont = font = CreateFontIndirect(&request);
    }
    const gdi::FontFace& face = gdi::FaceOf(font);
    const int bx = face.BaseUnitX(), by = face.BaseUnitY();
    int x = DialogUnitsToPixelsX(t.x, bx);
    int y = DialogUnitsToPixelsY(t.y, by);
    // A pop-up dialog stands relative to its owner's client area (unless DS_ABSALIGN); a child
    // dialog's position is in its parent's client area anyway.
    if (!IsNull(owner) && !(t.style & (DS_ABSALIGN | WS_CHILD))) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        x += origin.x;
        y += origin.y;
    }
    // For example, 100 units with base unit 8 and insets of 3 pixels on each side give 200 + 6 =
    // 206 pixels.
    const int width = DialogUnitsToPixelsX(t.cx, bx) + in.left + in.right;
    const int height = DialogUnitsToPixelsY(t.cy, by) + in.top + in.bottom;
    // Created hidden whatever the template says; until the DialogData is attached below,
    // DefDlgProc finds none and does not call the procedure.
    const HWND dialog = CreateWindow(className.c_str(), t.caption.c_str(), t.style & ~WS_VISIBLE, x,
                                     y, width, height, owner, HMENU{}, instance, nullptr);
    if (IsNull(dialog)) {
        if (!IsNull(ownFont)) DeleteObject(ownFont);
        return dialog;
    }
    platform::Window* w = platform::LookUpWindow(dialog);
    w->exStyle |= probe.exStyle;
    auto data = std::make_unique<DialogData>();
    data->proc = proc;
    data->templateName = t.name;
    // Without DS_SETFONT the font stays null and controls get no WM_SETFONT, though the stock
    // font's base units still place them.
    if (t.style & DS_SETFONT) data->font = font;
    data->ownFont = ownFont;
    data->baseUnitX = bx;
    data->baseUnitY = by;
    w->dialog = std::move(data);

    for (const DialogItemTemplate& item : t.items) {
        const HWND control = CreateWindow(
            item.className.c_str(), item.text.c_str(), item.style | WS_CHILD | WS_VISIBLE,
            DialogUnitsToPixelsX(item.x, bx), DialogUnitsToPixelsY(item.y, by),
            DialogUnitsToPixelsX(item.cx, bx), DialogUnitsToPixelsY(item.cy, by), dialog,
            HandleFromWord<HMENU>(static_cast<WORD>(item.id)), instance, nullptr);
        if (IsNull(control)) {
            DestroyWindow(dialog);
            return HWND{};
        }
        if (DialogData* d = DialogDataOf(dialog); d && !IsNull(d->font))
            SendMessage(control, WM_SETFONT, HandleWord(d->font), 0);
        // Only the exact class names "BUTTON" and "button" are recognised; the last default push
        // button wins, and without one the id stays IDOK.
        if ((item.className == "BUTTON" || item.className == "button") &&
            (item.style & 0x0F) == BS_DEFPUSHBUTTON)
            DialogDataOf(dialog)->defaultId = static_cast<WORD>(item.id);
    }
    const HWND first = platform::FirstTabStop(dialog);
    // A nonzero answer lets the first tab stop take the focus; the procedure may also destroy the
    // dialog here, and then null is returned.
    if (SendMessage(dialog, WM_INITDIALOG, HandleWord(first), initParam) && IsWindow(dialog)) {
        if (!IsNull(first) && IsWindow(first)) platform::SetDialogFocus(first);
    }
    if (!IsWindow(dialog)) return HWND{};
    if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

HWND CreateDialogParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC proc,
                       LPARAM initParam) {
    const DialogTemplate* t = name ? FindDialogTemplate(instance, name) : nullptr;
    if (!t) return HWND{};
    const DialogTemplate copy = *t;  // the module's templates may change while it runs
    return CreateDialogIndirectParam(instance, copy, owner, proc, initParam);
}

HWND CreateDialog(HINSTANCE instance, const char* name, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, name, owner, proc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc,
                           LPARAM initParam) {
    const HWND focus = GetFocus();
    DialogTemplate hidden = t;
    // Created hidden so that RunModalDialog decides whether it shows; one ended during
    // WM_INITDIALOG never does.
    hidden.style &= ~WS_VISIBLE;
    const HWND dialog = CreateDialogIndirectParam(instance, hidden, owner, proc, initParam);
    if (IsNull(dialog)) return -1;
    if (DialogData* d = DialogDataOf(dialog)) d->modal = true;
    // The focus taken before creation is given back once the dialog is gone, and the owner's
    // top-level window is the one disabled.
    return platform::RunModalDialog(dialog, platform::TopLevelOf(owner), focus);
}

int DialogBoxParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC proc,
                   LPARAM initParam) {
    const DialogTemplate* t = name ? FindDialogTemplate(instance, name) : nullptr;
    if (!t) return -1;
    const DialogTemplate copy = *t;
    return DialogBoxIndirectParam(instance, copy, owner, proc, initParam);
}

int DialogBox(HINSTANCE instance, const char* name, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, name, owner, proc, 0);
}

// Only marks the dialog: a modal loop notices on its next turn and destroys it, while a modeless
// dialog is just hidden.
BOOL EndDialog(HWND dialog, int result) {
    DialogData* d = DialogDataOf(dialog);
    if (!d) return FALSE;
    d->ended = true;
    d->result = result;
    if (!d->modal) ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogData* d = DialogDataOf(dialog);
    if (d && d->proc) {
        // Cleared first, so a procedure that handles a message without setting DWL_MSGRESULT
        // answers 0.
        SetWindowLong(dialog, DWL_MSGRESULT, 0);
        const BOOL handled = d->proc(dialog, message, wParam, lParam);
        // Fetched again because the procedure may have destroyed the dialog.
        d = DialogDataOf(dialog);
        if (handled) {
            // These two messages return the procedure's own value rather than DWL_MSGRESULT.
            if (message == WM_INITDIALOG || message == WM_CTLCOLOR) return handled;
            return d ? GetWindowLong(dialog, DWL_MSGRESULT) : 0;
        }
        if (!d) return 0;
    }
    switch (message) {
        case WM_INITDIALOG:
            return FALSE;
        case WM_CLOSE: {
            // Closing is the Cancel button's job; a disabled one keeps the dialog open.
            const HWND cancel = GetDlgItem(dialog, IDCANCEL);
            // Without a Cancel control, the command is still posted with a null handle.
            if (IsNull(cancel) || IsWindowEnabled(cancel))
                PostMessage(dialog, WM_COMMAND, IDCANCEL,
                            MAKELPARAM(HandleWord(cancel), BN_CLICKED));
            return 0;
        }
        case WM_GETFONT:
            return d ? HandleWord(d->font) : 0;
        case WM_SETFONT:
            if (d) d->font = HandleFromWord<HFONT>(wParam);
            return 0;
        case DM_GETDEFID:
            return d ? static_cast<LRESULT>(MAKELONG(d->defaultId, DC_HASDEFID)) : 0;
        case DM_SETDEFID:
            if (d) d->defaultId = wParam;
            // The button styles are updated at once when the focus is inside the dialog.
            if (IsChild(dialog, GetFocus())) platform::DefaultButtonFollowsFocus(GetFocus());
            return TRUE;
        case WM_SETFOCUS:
            if (d) {
                HWND target =
                    IsWindow(d->savedFocus) ? d->savedFocus : platform::FirstTabStop(dialog);
                if (!IsNull(target)) SetFocus(target);
            }
            return 0;
        case WM_KILLFOCUS:
            // wParam is the window gaining the focus; when that is one of the dialog's children,
            // the remembered control is cleared.
            if (d && IsChild(dialog, HandleFromWord<HWND>(wParam))) d->savedFocus = {};
            return 0;
        case WM_NEXTDLGCTL: {
            // A nonzero LOWORD(lParam) means wParam is the control itself; otherwise a nonzero
            // wParam steps back. Unlike Tab, no text gets selected.
            const HWND target = LOWORD(lParam)
                                    ? HandleFromWord<HWND>(wParam)
                                    : GetNextDlgTabItem(dialog, GetFocus(), wParam ? TRUE : FALSE);
            if (!IsNull(target)) SetFocus(target);
            return 0;
        }
        default:
            return DefWindowProc(dialog, message, wParam, lParam);
    }
}
