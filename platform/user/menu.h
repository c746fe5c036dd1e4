// Menus: menu bars and pop-up menus built at run time. Choosing an item sends WM_COMMAND with the
// item's id (lParam 0) to the window that has the menu bar.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Appends an item; with MF_POPUP `idNewItem` carries the pop-up menu's handle (HandleWord).
BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, const char* text);
// Destroys the menu and its pop-ups.
BOOL DestroyMenu(HMENU menu);
// Gives a top-level window its menu bar (null removes it); the client area shrinks by the bar.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
void DrawMenuBar(HWND hwnd);

int GetMenuItemCount(HMENU menu);
// The id of the item at `position`; -1 (0xFFFF) for a pop-up or a missing item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);

namespace platform {
// Chooses the item with command id `id` in the window's menu bar or its pop-ups, as a person
// would: FALSE when there is no such enabled item; otherwise WM_COMMAND is posted.
BOOL ChooseMenuItem(HWND hwnd, UINT id);
}  // namespace platform
