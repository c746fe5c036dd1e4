/*
 * Reads what a dialog's controls show. The dialog's child windows are walked in sibling order, and
 * each one gives its control id, its window text and, for list boxes, every item. Controls with
 * neither text nor items are left out. Both the window text and each list item are first asked for
 * their length, so each buffer is sized to fit before the text is fetched.
 */
#include "platform/frontend/dialog_texts.h"

#include <string>

#include "platform/base/codepage.h"
#include "platform/user/message_queue.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace frontend {
namespace {

std::string WindowText(HWND hwnd) {
    // One byte more than the reported length leaves room for the terminating zero that
    // GetWindowText writes; the string is then cut to the count it returns.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsListBox(HWND control) {
    char name[32] = {};
    GetClassName(control, name, sizeof name);
    // Class names are compared in upper case, so "ListBox" and "LISTBOX" both match.
    return codepage::AnsiUpper(name) == "LISTBOX";
}

}  // namespace

std::vector<std::string> ListBoxItems(HWND list) {
    std::vector<std::string> items;
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // A negative length (an error result) stops the reading, and the items read so far are
        // kept.
        if (length < 0) break;
        std::string item(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(item.data()));
        // Cut back to the reported length, which drops the terminating zero written into the extra
        // byte.
        item.resize(static_cast<std::size_t>(length));
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<ControlText> DialogControlTexts(HWND dialog) {
    std::vector<ControlText> controls;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != HWND{};
         control = GetWindow(control, GW_HWNDNEXT)) {
        ControlText shown{GetDlgCtrlID(control), WindowText(control), {}};
        if (IsListBox(control)) shown.items = ListBoxItems(control);
        if (!shown.text.empty() || !shown.items.empty()) controls.push_back(std::move(shown));
    }
    return controls;
}

}  // namespace frontend
