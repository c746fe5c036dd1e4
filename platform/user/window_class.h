// Window classes: a process-wide registry. A class registered with CS_GLOBALCLASS (the percent bar
// of our shared library registers one when it loads) is found by every module; other classes only
// by the module that registered them, before the global ones.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/messages.h"

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

// Extra window bytes a class of dialogs reserves for the dialog manager.
inline constexpr int DLGWINDOWEXTRA = 30;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance{};
    HICON hIcon{};
    HCURSOR hCursor{};
    // A brush handle, or a system colour index + 1 (COLOR_WINDOW + 1), or null: no erasing.
    HBRUSH hbrBackground{};
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

// Registers a class and returns its atom; 0 when the name is taken (by a class of the same module,
// or by a global class), when the name or window procedure is missing, or when the extra byte
// counts are negative or above 40000.
ATOM RegisterClass(const WNDCLASS* wndClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
// Copies the class description into `wndClass`; FALSE when the class is unknown to `instance`.
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* wndClass);
// The class's extra bytes (offsets from 0) and these fields of the class of a window.
inline constexpr int GCW_HBRBACKGROUND = -10;
inline constexpr int GCW_HCURSOR = -12;
inline constexpr int GCW_HICON = -14;
inline constexpr int GCW_STYLE = -26;
WORD GetClassWord(HWND hwnd, int offset);
WORD SetClassWord(HWND hwnd, int offset, WORD value);  // returns the previous value
// Copies the name of the window's class; returns its length.
int GetClassName(HWND hwnd, char* buffer, int size);
