// Where the non-client parts of a top-level window lie, in window coordinates: the caption, its
// system-menu box and the items of the menu bar. The frame is drawn from these places, and a
// frontend finds with them what the pointer is over.
#pragma once

#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace platform {

struct MenuBarItemPlace {
    RECT rect;          // the item's cell on the bar; its text starts kMenuBarTextInset inside
    std::string text;   // as shown, without the mnemonic mark
    int mnemonic = -1;  // index in `text` of the underlined character, or -1
};

inline constexpr int kMenuBarTextInset = 8;

// The caption bar (without the frame); empty when the window has no caption.
RECT CaptionRect(HWND hwnd);
// The system-menu box at the caption's left end; empty without WS_SYSMENU.
RECT SystemMenuBoxRect(HWND hwnd);
// The menu bar; empty when the window has none.
RECT MenuBarRect(HWND hwnd);
// The items of the menu bar from left to right.
std::vector<MenuBarItemPlace> MenuBarItems(HWND hwnd);

}  // namespace platform
