// Dialogs: modeless (CreateDialog) and modal (DialogBox, with its own message loop), the default
// dialog procedure, the keyboard interface (IsDialogMessage) and the calls on dialog items.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/dialog_template.h"
#include "platform/user/messages.h"

// A dialog procedure answers TRUE for a message it handled, FALSE to leave it to DefDlgProc.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Offsets of the dialog manager's words (SetWindowLong on a dialog).
inline constexpr int DWL_MSGRESULT = 0;
inline constexpr int DWL_DLGPROC = 4;
inline constexpr int DWL_USER = 8;

// Creates a modeless dialog from the module's template `templateName`; shown when the template
// has WS_VISIBLE. Null when the template, its window class or one of its controls' classes is
// missing.
HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM initParam);
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                               DLGPROC proc, LPARAM initParam);
// Runs a modal dialog: the owner is disabled, the dialog's own loop runs until EndDialog, the
// result of EndDialog is returned. -1 when the dialog cannot be made or the loop meets WM_QUIT
// (which is posted again for the outer loop).
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                   LPARAM initParam);
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                           DLGPROC proc, LPARAM initParam);
// Ends a modal dialog with `result` once its procedure returns (a modeless one is hidden).
BOOL EndDialog(HWND dialog, int result);

// Callable instances of procedures: on this platform the procedure itself.
template <class Proc>
Proc MakeProcInstance(Proc proc, HINSTANCE /*instance*/) {
    return proc;
}
template <class Proc>
void FreeProcInstance(Proc /*proc*/) {}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the dialog keyboard for a message of `dialog` or one of its controls: Tab (with Shift:
// backwards) moves between tab stops, Enter presses the focused push button or the default button,
// Escape sends command IDCANCEL (also where the dialog has no such button; a disabled one blocks
// it). Dispatches the message and returns TRUE when it belongs to the dialog, FALSE otherwise.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Converts a rectangle from dialog units to pixels.
void MapDialogRect(HWND dialog, RECT* rect);

HWND GetDlgItem(HWND dialog, int id);
void SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_INDETERMINATE = 2;
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears the other buttons from `first` to `last`.
void CheckRadioButton(HWND dialog, int first, int last, int check);

namespace platform {
// The template name a dialog was made from ("" for other windows).
std::string DialogTemplateName(HWND hwnd);
// Whether the window is a message box.
bool IsMessageBox(HWND hwnd);
}  // namespace platform
