// Windows: creation and destruction, the family (parent, owner, children), identity, text,
// position, enabled and visible state, window words and extra bytes, focus and the default window
// procedure. A child's window rectangle is kept relative to its parent's client area; top-level
// windows stand in screen coordinates on the virtual display.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/messages.h"
#include "platform/user/window_styles.h"

// The structure WM_CREATE and WM_NCCREATE point to with lParam.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance{};
    HMENU hMenu{};
    HWND hwndParent{};
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
};

// Creates a window of a registered class. For a child (WS_CHILD) `parent` is its parent and
// `menuOrId` carries its id; for a top-level window `parent` is the owner and `menuOrId` its menu
// bar. Null when the class is unknown, a child has no parent, or WM_NCCREATE/WM_CREATE refuse.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  void* param);
// Destroys the window, its children (children first get WM_DESTROY after their parent) and the
// windows it owns. FALSE for an unknown window.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

HWND GetParent(HWND hwnd);
// The family walk of GetWindow.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT relation);
BOOL IsChild(HWND parent, HWND hwnd);
int GetDlgCtrlID(HWND hwnd);

// Text: the window's own text, or what its procedure answers to WM_GETTEXT (SetWindowText and
// GetWindowText send WM_SETTEXT and WM_GETTEXT).
void SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);

// Enabled and visible state.
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns TRUE when the window was disabled before
BOOL IsWindowEnabled(HWND hwnd);
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
BOOL ShowWindow(HWND hwnd, int command);  // returns TRUE when the window was visible before
// Visible when it and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);

// Position and size.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void GetClientRect(HWND hwnd, RECT* rect);
// In screen coordinates.
void GetWindowRect(HWND hwnd, RECT* rect);
void ClientToScreen(HWND hwnd, POINT* point);
void ScreenToClient(HWND hwnd, POINT* point);

// Window words, longs and the class's extra bytes. Non-negative offsets address the extra bytes;
// the negative ones below address the window's own fields.
inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWW_HINSTANCE = -6;
inline constexpr int GWW_HWNDPARENT = -8;
inline constexpr int GWW_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
WORD GetWindowWord(HWND hwnd, int offset);
WORD SetWindowWord(HWND hwnd, int offset, WORD value);  // returns the previous value
LONG GetWindowLong(HWND hwnd, int offset);
LONG SetWindowLong(HWND hwnd, int offset, LONG value);
// Window properties: named values a window carries until they are removed or the window is
// destroyed. The value is host-sized, so a program may hang an object of its own on a window (a
// dialog procedure finds its dialog's state so). Names compare without regard to the case of A
// to Z. GetProp and RemoveProp give 0 for a name the window does not carry.
BOOL SetProp(HWND hwnd, const char* name, LPARAM data);
LPARAM GetProp(HWND hwnd, const char* name);
LPARAM RemoveProp(HWND hwnd, const char* name);
// The window procedure of a window (GetWindowLong cannot carry a host pointer).
WNDPROC GetWindowProc(HWND hwnd);
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);  // subclassing; returns the previous procedure
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Focus: WM_KILLFOCUS to the window losing it, WM_SETFOCUS to the one taking it. Returns the window
// that had it.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();

// The default handling of every message a window procedure does not handle itself.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
