// Painting: update regions, device contexts of windows and the WM_PAINT cycle. Every top-level
// window draws on a surface of its own window size; a child draws into its top-level window's
// surface, clipped to its client area and its ancestors'.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

struct PAINTSTRUCT {
    HDC hdc{};
    BOOL fErase = FALSE;  // TRUE when the background still needs erasing (WM_ERASEBKGND refused)
    RECT rcPaint;         // the part to paint, in client coordinates
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[16] = {};
};

// Starts painting: erases the background (WM_ERASEBKGND) when the update asked for it, validates
// the window and returns a device context clipped to the update rectangle.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A device context on the client area; release it with ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// Adds `rect` (client coordinates; null: the whole client area) to the window's update region and,
// unless the window clips its children, to its children's. `erase` asks for WM_ERASEBKGND.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
// Sends WM_PAINT at once when the window (or a child) has something to paint.
void UpdateWindow(HWND hwnd);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
