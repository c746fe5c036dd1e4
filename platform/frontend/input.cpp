/*
 * Turns clicks, keys and text into posted messages, so nothing reaches the program until it reads
 * its queue. Clicks go to the window itself, while keys and characters go to the focused window
 * inside the given one.
 */
#include "platform/frontend/input.h"

#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace frontend {

bool PostClickAt(HWND hwnd, int x, int y) {
    // Checked when the input is posted, so nothing goes to a window a person could not click.
    if (!IsWindow(hwnd) || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return false;
    const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    // wParam 1 marks the left button as held during the press, and it is 0 on the release.
    PostMessage(hwnd, WM_LBUTTONDOWN, 1, at);
    PostMessage(hwnd, WM_LBUTTONUP, 0, at);
    return true;
}

bool PostClick(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    // For a 75 by 23 client area the click lands at 37,11.
    return PostClickAt(hwnd, r.Width() / 2, r.Height() / 2);
}

HWND KeyboardTarget(HWND window) {
    const HWND focus = GetFocus();
    if (!IsNull(focus) && (focus == window || IsChild(window, focus))) return focus;
    return window;
}

void PostKey(HWND window, WPARAM virtualKey, bool shift) {
    const HWND target = KeyboardTarget(window);
    // The release's lParam carries a repeat count of 1 with the previous-state and transition bits
    // set, as a real key release does.
    const auto up = static_cast<LPARAM>(0xC0000001u);
    if (shift) PostMessage(target, WM_KEYDOWN, VK_SHIFT, 1);
    PostMessage(target, WM_KEYDOWN, virtualKey, 1);
    PostMessage(target, WM_KEYUP, virtualKey, up);
    if (shift) PostMessage(target, WM_KEYUP, VK_SHIFT, up);
}

void PostText(HWND window, std::string_view ansi) {
    const HWND target = KeyboardTarget(window);
    for (const char c : ansi) {
        if (c == '\n') {
            // Enter is a key: the dialog manager sees it as such, and the edit gets its character.
            PostMessage(target, WM_KEYDOWN, VK_RETURN, 1);
        } else {
            // The cast goes through unsigned char so bytes above 127 give codes 128 to 255 rather
            // than negative values.
            PostMessage(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        }
    }
}

}  // namespace frontend
