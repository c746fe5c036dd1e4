// The menus of a window as a person uses them: its menu bar and the pop-ups under it, opened with
// the mouse or the keyboard (F10 or Alt, the arrows, Enter, Escape, the underlined letters) and
// drawn over the display. Choosing an item sends the window its command; a greyed item or a
// separator cannot be chosen. While a menu is active, input goes to it, not to the program.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace gdi {
class RasterSurface;
}

namespace frontend {

class MenuTracker {
  public:
    bool Active() const { return !IsNull(window_); }
    HWND Window() const { return window_; }

    // Selects bar item `index` of the window's menu bar; `open` opens its pop-up too. False
    // when the window has no such item.
    bool Enter(HWND hwnd, int index, bool open);
    void Leave();

    // A key pressed while the menu is active.
    void Key(WPARAM virtualKey);
    // The bar item whose underlined letter is `letter` (in capitals), or -1.
    static int BarItemWithMnemonic(HWND hwnd, char letter);

    // The left button pressed or released at a point of the display while the menu is active;
    // a press away from the menu leaves it.
    void Button(POINT screen, bool down);
    // The pointer moved while the menu is active: the item under it is selected.
    void Move(POINT screen);

    // Draws the selected bar item and the open pop-up over the composed display.
    void Draw(gdi::RasterSurface& screen) const;

    // The command chosen since the last call, if one was: the window and the item's id.
    struct Chosen {
        HWND window;
        UINT id;
    };
    std::optional<Chosen> TakeChosen() { return std::exchange(chosen_, std::nullopt); }

  private:
    struct PopupPlace {
        RECT rect;                // on the display, frame included
        std::vector<RECT> items;  // on the display
    };

    HMENU BarMenu() const;
    HMENU OpenPopup() const;
    int BarCount() const;
    RECT BarItemOnScreen(int index) const;
    PopupPlace Place() const;
    void Open(int index);
    void Step(int direction);
    void Choose(int item);
    int BarItemAt(POINT screen) const;
    int PopupItemAt(POINT screen) const;

    HWND window_{};
    int bar_ = -1;
    bool open_ = false;
    int item_ = -1;
    std::optional<Chosen> chosen_;
};

}  // namespace frontend
