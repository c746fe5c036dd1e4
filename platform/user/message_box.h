// Message boxes: a small modal dialog with a caption, the text, an icon and buttons.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

// Shows the box modally and returns the id of the button pressed (IDOK, IDCANCEL, IDYES, IDNO,
// IDABORT, IDRETRY, IDIGNORE); 0 when the box cannot be made. A null caption shows "Error".
// Escape answers IDCANCEL where the box has a Cancel button and IDOK in a box with only OK.
// MB_TASKMODAL (or a box without owner) keeps every window of the task from input meanwhile.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

namespace platform {
// The buttons of the task's message boxes from now on say "Abbrechen", "Ja", "Nein" ... as the
// German Windows 3.1 labels them (German), or "Cancel", "Yes", "No" ... (the default).
void SetGermanMessageBoxes(bool german);
// The name of the button set of a message box type, as transcripts show it: "OK", "OKCANCEL",
// "ABORTRETRYIGNORE", "YESNOCANCEL", "YESNO", "RETRYCANCEL".
std::string MessageBoxButtonsName(UINT type);
}  // namespace platform
