// Calls on the controls of a dialog, by id.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

// Searches only direct children in window order and compares the id as a WORD, so 65537 finds id
// 1; null when nothing matches.
HWND GetDlgItem(HWND dialog, int id) {
    for (HWND c = GetWindow(dialog, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT))
        if (GetDlgCtrlID(c) == static_cast<WORD>(id)) return c;
    return HWND{};
}

void SetDlgItemText(HWND dialog, int id, const char* text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

// With isSigned the value is read as 16-bit signed, so 65535 shows as "-1".
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const std::string text =
        isSigned ? std::to_string(static_cast<std::int16_t>(value)) : std::to_string(value);
    SetDlgItemText(dialog, id, text.c_str());
}

// Fails, returning 0 with *translated FALSE, unless strtol consumes the whole text (empty text
// fails) and the value fits 16 bits for the chosen signedness.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    char buffer[32];
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    char* end = nullptr;
    const long value = std::strtol(buffer, &end, 10);
    const bool ok =
        end != buffer && *end == '\0' &&
        (isSigned ? (value >= -32768 && value <= 32767) : (value >= 0 && value <= 65535));
    if (translated) *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(value) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    // A missing id sends nothing and gives 0, so IsDlgButtonChecked then reads 0.
    return IsNull(control) ? 0 : SendMessage(control, message, wParam, lParam);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Every id in the range is set, with only `check` checked; if first > last, nothing happens.
void CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        SendDlgItemMessage(dialog, id, BM_SETCHECK, id == check ? 1 : 0, 0);
}
