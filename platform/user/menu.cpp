/*
 * Keeps menus in the task's menu table; each holds its items, whether it is a pop-up, and the
 * window whose bar it is. Items are found either by position in one menu or by command id through
 * the pop-ups, and the query and change functions all go through that lookup. SetMenu links window
 * and menu both ways and DestroyMenu undoes the link; changes that show on the bar invalidate the
 * owner's frame, and ChooseMenuItem turns a choice into a posted WM_COMMAND.
 */
#include "platform/user/menu.h"

#include <algorithm>
#include <cstring>

#include "platform/user/message_queue.h"
#include "platform/user/paint_internal.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

using platform::CurrentTask;
using platform::Menu;
using platform::MenuItem;

namespace {

HMENU NewMenu(bool popup) {
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    return CurrentTask().menus.Add(std::move(m));
}

// The item named by command id (searched through the pop-ups too) or by position.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags) {
    Menu* m = CurrentTask().menus.Find(menu);
    if (!m) return nullptr;
    // By position only this menu's own items count; by command the search goes depth first in item
    // order and returns the first match, and items that open pop-ups never match an id.
    if (flags & MF_BYPOSITION) return item < m->items.size() ? &m->items[item] : nullptr;
    for (MenuItem& i : m->items) {
        if (IsNull(i.popup) && i.id == item) return &i;
        if (!IsNull(i.popup))
            if (MenuItem* found = FindItem(i.popup, item, flags)) return found;
    }
    return nullptr;
}

void RedrawOwner(HMENU menu) {
    if (const Menu* m = CurrentTask().menus.Find(menu); m && !IsNull(m->window))
        platform::InvalidateFrame(m->window);
}

}  // namespace

HMENU CreateMenu() {
    return NewMenu(false);
}

HMENU CreatePopupMenu() {
    return NewMenu(true);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, const char* text) {
    Menu* m = CurrentTask().menus.Find(menu);
    if (!m) return FALSE;
    MenuItem item;
    item.flags = flags;
    if (flags & MF_POPUP) {
        // The pop-up's handle travels as idNewItem's word and must name an existing menu.
        item.popup = HandleFromWord<HMENU>(idNewItem);
        if (!CurrentTask().menus.Find(item.popup)) return FALSE;
    } else {
        item.id = idNewItem;
    }
    // Separators keep no text, though the item still stores idNewItem as its id.
    if (text && !(flags & MF_SEPARATOR)) item.text = text;
    m->items.push_back(std::move(item));
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    platform::Task& task = CurrentTask();
    // Removing before recursing means a pop-up reached twice is destroyed once, since the second
    // Remove finds nothing.
    auto m = task.menus.Remove(menu);
    if (!m) return FALSE;
    for (const MenuItem& item : m->items)
        if (!IsNull(item.popup)) DestroyMenu(item.popup);
    // The window's menu is cleared only if it still names this menu.
    if (platform::Window* w = platform::LookUpWindow(m->window); w && w->menu == menu)
        w->menu = HMENU{};
    return TRUE;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    platform::Window* w = platform::LookUpWindow(hwnd);
    // Child windows have no menu bar; a null menu is allowed and removes the bar.
    if (!w || (w->style & WS_CHILD)) return FALSE;
    Menu* m = CurrentTask().menus.Find(menu);
    if (!IsNull(menu) && !m) return FALSE;
    // The previous menu forgets its window before the new one is linked.
    if (Menu* old = CurrentTask().menus.Find(w->menu)) old->window = HWND{};
    w->menu = menu;
    if (m) m->window = hwnd;
    // The window keeps its size; the client area gives way to the bar.
    platform::InvalidateWhole(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // WM_SIZE carries the client rectangle's right and bottom as width and height, measured after
    // the new menu is set.
    SendMessage(hwnd, WM_SIZE, 0,
                MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    const platform::Window* w = platform::LookUpWindow(hwnd);
    return (w && !(w->style & WS_CHILD)) ? w->menu : HMENU{};
}

void DrawMenuBar(HWND hwnd) {
    platform::InvalidateFrame(hwnd);
}

int GetMenuItemCount(HMENU menu) {
    const Menu* m = CurrentTask().menus.Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const Menu* m = CurrentTask().menus.Find(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return 0xFFFF;
    const MenuItem& item = m->items[static_cast<std::size_t>(position)];
    return IsNull(item.popup) ? item.id : 0xFFFF;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const Menu* m = CurrentTask().menus.Find(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return HMENU{};
    return m->items[static_cast<std::size_t>(position)].popup;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    const MenuItem* i = FindItem(menu, item, flags);
    if (!i || !buffer || size <= 0) return 0;
    // With size 5 and text "Open File", n is 4, giving "Open" and the terminator; size 1 yields an
    // empty string and 0.
    const int n = std::min<int>(size - 1, static_cast<int>(i->text.size()));
    std::memcpy(buffer, i->text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const MenuItem* i = FindItem(menu, item, flags);
    return i ? (i->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR))
             : 0xFFFF;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    // The enable flags double as lookup flags, so MF_BYPOSITION among them selects the item by
    // position.
    MenuItem* i = FindItem(menu, item, enable);
    if (!i) return -1;
    const UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    RedrawOwner(menu);
    // Returns the item's previous MF_GRAYED and MF_DISABLED bits, or -1 when no item was found.
    return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    MenuItem* i = FindItem(menu, item, check);
    if (!i) return 0xFFFFFFFF;
    const DWORD old = i->flags & MF_CHECKED;
    // Unlike EnableMenuItem, changing the check mark does not redraw the owner.
    i->flags = (i->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

namespace platform {

BOOL ChooseMenuItem(HWND hwnd, UINT id) {
    const MenuItem* i = FindItem(GetMenu(hwnd), id, MF_BYCOMMAND);
    // Grayed, disabled and separator items, and a disabled window, refuse; the command is posted,
    // so it arrives through the message loop rather than within this call.
    if (!i || (i->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) || !IsWindowEnabled(hwnd))
        return FALSE;
    return PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

}  // namespace platform
