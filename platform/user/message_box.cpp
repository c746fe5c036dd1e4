/*
 * Builds a message box as a dialog template in code: an icon static if the type asks for one, a
 * static with the wrapped text and a centred row of push buttons, laid out in pixels and halved
 * into dialog units. The box runs with BoxProc; its dialog data records the MessageBoxInfo and the
 * default button's id, and it is centred on the screen and run modally. Task-modal or ownerless
 * boxes first disable the task's other enabled top-level windows and enable them again afterwards.
 */
#include "platform/user/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/display.h"
#include "platform/user/controls/control_draw.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_data.h"
#include "platform/user/message_queue.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

namespace platform {

namespace {

struct Button {
    int id;
    const char* label;
};

// The system's label of a button, as the English and the German Windows 3.1 give it.
const char* LabelOf(int id) {
    struct Label {
        int id;
        const char* english;
        const char* german;
    };
    static constexpr Label kLabels[] = {{IDOK, "OK", "OK"},
                                        {IDCANCEL, "Cancel", "Abbrechen"},
                                        {IDABORT, "&Abort", "&Abbrechen"},
                                        {IDRETRY, "&Retry", "&Wiederholen"},
                                        {IDIGNORE, "&Ignore", "&Ignorieren"},
                                        {IDYES, "&Yes", "&Ja"},
                                        {IDNO, "&No", "&Nein"}};
    // Unknown ids get an empty label; the ampersand marks the letter that gets underlined.
    for (const Label& l : kLabels)
        if (l.id == id) return CurrentTask().germanMessageBoxes ? l.german : l.english;
    return "";
}

std::vector<Button> ButtonsOf(UINT type) {
    std::vector<int> ids;
    // MB_OK and any unlisted value give a lone OK button.
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            ids = {IDOK, IDCANCEL};
            break;
        case MB_ABORTRETRYIGNORE:
            ids = {IDABORT, IDRETRY, IDIGNORE};
            break;
        case MB_YESNOCANCEL:
            ids = {IDYES, IDNO, IDCANCEL};
            break;
        case MB_YESNO:
            ids = {IDYES, IDNO};
            break;
        case MB_RETRYCANCEL:
            ids = {IDRETRY, IDCANCEL};
            break;
        default:
            ids = {IDOK};
            break;
    }
    std::vector<Button> buttons;
    for (const int id : ids) buttons.push_back(Button{id, LabelOf(id)});
    return buttons;
}

// The name becomes the text of an SS_ICON static; null leaves the box without an icon column.
const char* IconName(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return "HAND";
        case MB_ICONQUESTION:
            return "QUESTION";
        case MB_ICONEXCLAMATION:
            return "EXCLAMATION";
        case MB_ICONASTERISK:
            return "ASTERISK";
        default:
            return nullptr;
    }
}

BOOL BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message != WM_COMMAND) return FALSE;
    const DialogData* d = DialogDataOf(box);
    if (!d || !d->messageBox) return FALSE;
    const UINT type = d->messageBox->type;
    const int id = static_cast<int>(wParam);
    // A command from one of the box's buttons ends it with that id; IDCANCEL (Escape) on an
    // OK-only box ends it with IDOK; every other WM_COMMAND is swallowed without ending the box.
    for (const Button& b : ButtonsOf(type))
        if (b.id == id) {
            EndDialog(box, id);
            return TRUE;
        }
    if (id == IDCANCEL && (type & MB_TYPEMASK) == MB_OK) EndDialog(box, IDOK);
    return TRUE;
}

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 12;
constexpr int kMaxTextWidth = 400;

// Halves pixels, rounding up: 15 px and 16 px both become 8 units.
int Du(int px) {
    return (px + 1) / 2;
}

}  // namespace

void SetGermanMessageBoxes(bool german) {
    CurrentTask().germanMessageBoxes = german;
}

std::string MessageBoxButtonsName(UINT type) {
    static const char* const kNames[] = {"OK",          "OKCANCEL", "ABORTRETRYIGNORE",
                                         "YESNOCANCEL", "YESNO",    "RETRYCANCEL"};
    const UINT kind = type & MB_TYPEMASK;
    // Type values 0 to 5 index the names in order, so MB_YESNO (4) gives "YESNO"; any other value
    // gives "OK".
    return kind < 6 ? kNames[kind] : "OK";
}

}  // namespace platform

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    using namespace platform;
    const std::string body = text ? text : "";
    // A null caption becomes "Error".
    const std::string title = caption ? caption : "Error";
    const std::vector<Button> buttons = ButtonsOf(type);
    const char* icon = IconName(type);

    const std::vector<std::string> lines = WrapLines(gdi::kSystemFace, body, kMaxTextWidth);
    int textWidth = 0;
    for (const std::string& l : lines)
        textWidth = std::max(textWidth, LabelWidth(gdi::kSystemFace, l, false));
    const int textHeight = static_cast<int>(lines.size()) * gdi::kSystemFontHeight;
    // With an icon, textLeft is 16 + 32 + 16 = 64; two buttons make rowWidth 2 x 92 - 12 = 172, so
    // the client is at least 172 + 32 = 204 wide; with one text line shorter than the icon,
    // bodyHeight is 32 and the buttons start at 16 + 32 + 16 = 64.
    const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
    const int rowWidth =
        static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    const int clientWidth = std::max(textLeft + textWidth + kMargin, rowWidth + 2 * kMargin);
    const int bodyHeight = std::max(textHeight, icon ? kIconSize : 0);
    const int buttonTop = kMargin + bodyHeight + kMargin;
    const int clientHeight = buttonTop + kButtonHeight + kMargin;

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    t.cx = Du(clientWidth);
    t.cy = Du(clientHeight);
    t.caption = title;
    if (icon)
        t.items.push_back({0xFFFE, "STATIC", icon, Du(kMargin), Du(kMargin), Du(kIconSize),
                           Du(kIconSize), SS_ICON});
    // The text is centred vertically against the icon and given 8 pixels of slack in width.
    t.items.push_back({0xFFFF, "STATIC", body, Du(textLeft),
                       Du(kMargin + (bodyHeight - textHeight) / 2), Du(textWidth + 8),
                       Du(textHeight), SS_LEFT | SS_NOPREFIX});
    // MB_DEFBUTTON2 (0x100) gives index 1; a default past the last button, such as MB_DEFBUTTON3
    // with MB_YESNO, falls back to the last one.
    const std::size_t defaultIndex =
        std::min<std::size_t>(((type & MB_DEFMASK) >> 8), buttons.size() - 1);
    int x = (clientWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        t.items.push_back({buttons[i].id, "BUTTON", buttons[i].label, Du(x), Du(buttonTop),
                           Du(kButtonWidth), Du(kButtonHeight), kind | WS_TABSTOP});
        x += kButtonWidth + kButtonGap;
    }

    // The focus is taken before the box exists and handed to RunModalDialog.
    const HWND focus = GetFocus();
    const HWND box = CreateDialogIndirectParam(HINSTANCE{}, t, owner, BoxProc, 0);
    // A box that cannot be created answers 0.
    if (IsNull(box)) return 0;
    if (DialogData* d = DialogDataOf(box)) {
        MessageBoxInfo info;
        info.caption = title;
        info.text = body;
        info.type = type;
        info.buttons = MessageBoxButtonsName(type);
        d->messageBox = std::move(info);
        d->defaultId = static_cast<WORD>(buttons[defaultIndex].id);
    }
    RECT r;
    GetWindowRect(box, &r);
    MoveWindow(box, (gdi::kScreenWidth - r.Width()) / 2, (gdi::kScreenHeight - r.Height()) / 2,
               r.Width(), r.Height(), FALSE);
    SetFocus(GetDlgItem(box, buttons[defaultIndex].id));

    // A task-modal box (and one without owner) holds every other window of the task still.
    std::vector<HWND> disabled;
    // Only windows enabled beforehand are collected, so windows already disabled stay disabled
    // afterwards; IsWindow skips any destroyed while the box ran.
    if ((type & MB_TASKMODAL) || IsNull(owner)) {
        for (HWND w : CurrentTask().topLevel)
            if (w != box && IsWindowEnabled(w)) disabled.push_back(w);
        for (HWND w : disabled) EnableWindow(w, FALSE);
    }
    const int answer = RunModalDialog(box, TopLevelOf(owner), focus);
    for (HWND w : disabled)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    // A negative answer from the modal loop is returned as 0.
    return answer < 0 ? 0 : answer;
}
