/*
 * Drives a window's menu bar and its pop-ups from keys and pointer events, and paints them over
 * the composed display. The state is the tracked window (null when inactive), the selected bar
 * index, whether that item's pop-up is open, and the highlighted pop-up item. Enter starts
 * tracking and Leave clears every field; Key, Button and Move change the state through Open, Step
 * and Choose. Menus are looked up by handle in the current task on each call, and layout is
 * recomputed each time. Choose ends tracking before it sends the command, then records it for
 * TakeChosen.
 */
#include "platform/frontend/window/menu_tracker.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/gdi/display.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/text_metrics.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/mnemonic.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_parts.h"

namespace frontend {

namespace {

// One text line plus a pixel above and below; labels are drawn at cell.top + 1.
constexpr int kItemHeight = gdi::kSystemFontHeight + 2;
constexpr int kSeparatorHeight = 8;
constexpr int kTextLeft = 16;      // room for a check mark
constexpr int kTextRightGap = 16;  // between the text (or its shortcut) and the frame
constexpr int kShortcutGap = 16;   // between an item's text and its shortcut

// Right and bottom edges are outside, so a point on the shared edge of two adjacent cells belongs
// only to the lower or right one.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

const platform::Menu* MenuOf(HMENU menu) {
    return platform::CurrentTask().menus.Find(menu);
}

// Step and Move still let the highlight rest on greyed items, because they skip only separators;
// this test is what stops such items being chosen.
bool Selectable(const platform::MenuItem& item) {
    return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

// An item's text split at its tab: the name, with its mnemonic, and the shortcut shown right.
struct ItemText {
    std::string name;
    int mnemonic = -1;
    std::string shortcut;
};

// Text before the first tab goes through platform::WithoutMnemonic, which also yields the mnemonic
// index, and text after the tab is the shortcut. With no tab, npos makes substr take the whole
// text and the shortcut stays empty.
ItemText Split(const std::string& text) {
    ItemText t;
    const auto tab = text.find('\t');
    t.name = platform::WithoutMnemonic(text.substr(0, tab), &t.mnemonic);
    if (tab != std::string::npos) t.shortcut = text.substr(tab + 1);
    return t;
}

// Capitalised so it matches virtual keys 'A' to 'Z'; 0 when the text has no mnemonic.
char MnemonicOf(const std::string& text) {
    const ItemText t = Split(text);
    if (t.mnemonic < 0) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(t.name[t.mnemonic])));
}

// Text is clipped only to the whole surface. The underline is one pixel high, two rows above the
// font's bottom, starting at the width of the text before the letter and as wide as the letter.
void Label(gdi::RasterSurface& screen, int x, int y, const std::string& text, int mnemonic,
           COLORREF color) {
    const RECT all{0, 0, screen.Width(), screen.Height()};
    screen.DrawText(x, y, text, gdi::kSystemFace, color, nullptr, all);
    if (mnemonic < 0) return;
    const int ux = x + gdi::SystemTextWidth(std::string_view(text).substr(0, mnemonic));
    const int uw = gdi::SystemTextWidth(std::string_view(text).substr(mnemonic, 1));
    screen.FillRect(
        RECT{ux, y + gdi::kSystemFontHeight - 2, ux + uw, y + gdi::kSystemFontHeight - 1}, color);
}

// The short stroke falls over columns x to x+2 and the long one rises over x+3 to x+8, so the mark
// is nine pixels wide.
void CheckMark(gdi::RasterSurface& screen, int x, int y, COLORREF color) {
    // A tick of two strokes, two pixels thick.
    for (int i = 0; i < 3; ++i)
        screen.FillRect(RECT{x + i, y + 5 + i, x + i + 1, y + 7 + i}, color);
    for (int i = 0; i < 6; ++i)
        screen.FillRect(RECT{x + 3 + i, y + 6 - i, x + 4 + i, y + 8 - i}, color);
}

}  // namespace

HMENU MenuTracker::BarMenu() const {
    return GetMenu(window_);
}

int MenuTracker::BarCount() const {
    const platform::Menu* m = MenuOf(BarMenu());
    return m ? static_cast<int>(m->items.size()) : 0;
}

// Null unless a pop-up is open; otherwise the selected bar item's submenu, looked up anew.
HMENU MenuTracker::OpenPopup() const {
    if (!open_) return HMENU{};
    return GetSubMenu(BarMenu(), bar_);
}

// Static and given its own window, so a caller can find a bar item before Enter. The first item
// with the letter wins.
int MenuTracker::BarItemWithMnemonic(HWND hwnd, char letter) {
    const platform::Menu* m = MenuOf(GetMenu(hwnd));
    if (!m) return -1;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (MnemonicOf(m->items[i].text) == letter) return static_cast<int>(i);
    return -1;
}

bool MenuTracker::Enter(HWND hwnd, int index, bool open) {
    const platform::Menu* m = MenuOf(GetMenu(hwnd));
    if (!m || index < 0 || static_cast<std::size_t>(index) >= m->items.size() ||
        !IsWindowEnabled(hwnd))
        return false;
    // WM_INITMENU goes out only when tracking moves to a new window, not when Enter reselects a
    // bar item of the window already tracked.
    const bool entering = window_ != hwnd;
    window_ = hwnd;
    if (entering) SendMessage(hwnd, WM_INITMENU, HandleWord(GetMenu(hwnd)), 0);
    bar_ = index;
    // Any open pop-up and highlight are dropped before the optional Open.
    open_ = false;
    item_ = -1;
    if (open) Open(index);
    return true;
}

void MenuTracker::Leave() {
    window_ = HWND{};
    bar_ = -1;
    open_ = false;
    item_ = -1;
}

void MenuTracker::Open(int index) {
    bar_ = index;
    item_ = -1;
    const HMENU popup = GetSubMenu(BarMenu(), index);
    // A bar item without a submenu leaves open_ false: the bar item stays selected and Choose
    // later treats it as a command.
    open_ = !IsNull(popup);
    if (!open_) return;
    SendMessage(window_, WM_INITMENUPOPUP, HandleWord(popup), MAKELPARAM(index, 0));
    // The window may be destroyed while handling WM_INITMENUPOPUP; tracking then ends.
    if (!IsWindow(window_)) return Leave();
    // From item_ -1, Step(+1) lands on the first non-separator item.
    Step(+1);
}

void MenuTracker::Step(int direction) {
    const platform::Menu* m = MenuOf(OpenPopup());
    if (!m || m->items.empty()) return;
    const int n = static_cast<int>(m->items.size());
    int i = item_;
    // At most n tries, so a pop-up made only of separators leaves item_ unchanged instead of
    // looping.
    for (int tries = 0; tries < n; ++tries) {
        // From no selection (-1), going down gives 0 and going up starts from n, giving n - 1.
        // Otherwise the index wraps: with n = 4, item 3 down gives (3+1+4)%4 = 0 and item 0 up
        // gives (0-1+4)%4 = 3.
        i = ((i < 0 && direction < 0 ? n : i) + direction + n) % n;
        if (!(m->items[static_cast<std::size_t>(i)].flags & MF_SEPARATOR)) {
            item_ = i;
            return;
        }
    }
}

// Called with -1 to act on the selected bar item itself.
void MenuTracker::Choose(int item) {
    const HWND hwnd = window_;
    const platform::Menu* m = MenuOf(OpenPopup());
    if (!open_) {
        // A bar item without pop-up is a command of its own.
        const platform::Menu* bar = MenuOf(BarMenu());
        if (bar && bar_ >= 0 && static_cast<std::size_t>(bar_) < bar->items.size() &&
            IsNull(bar->items[static_cast<std::size_t>(bar_)].popup)) {
            const platform::MenuItem chosen = bar->items[static_cast<std::size_t>(bar_)];
            if (!Selectable(chosen)) return;
            // The item was copied and tracking ends before the command goes out, so the handler
            // finds the menu inactive and can start it again.
            Leave();
            // chosen_ is set only when platform::ChooseMenuItem reports true.
            if (platform::ChooseMenuItem(hwnd, chosen.id)) chosen_ = Chosen{hwnd, chosen.id};
            return;
        }
        // A bar item with a pop-up is opened instead of chosen.
        return Open(bar_);
    }
    if (!m || item < 0 || static_cast<std::size_t>(item) >= m->items.size()) return;
    const platform::MenuItem chosen = m->items[static_cast<std::size_t>(item)];
    // Items that open a submenu are not commands, so choosing one does nothing.
    if (!Selectable(chosen) || !IsNull(chosen.popup)) return;
    Leave();
    if (platform::ChooseMenuItem(hwnd, chosen.id)) chosen_ = Chosen{hwnd, chosen.id};
}

void MenuTracker::Key(WPARAM key) {
    if (!Active()) return;
    if (!IsWindow(window_)) return Leave();
    const int n = BarCount();
    // A bar with no items cannot be navigated, so tracking ends.
    if (n == 0) return Leave();
    switch (key) {
        case VK_ESCAPE:
            // The first Escape closes the pop-up and keeps the bar item selected; a second one
            // leaves the menu.
            if (open_) {
                open_ = false;
                item_ = -1;
            } else {
                Leave();
            }
            return;
        case VK_MENU:
        // VirtualKeyOf numbers function keys from VK_F1, so F10 is VK_F1 + 9.
        case VK_F1 + 9:  // F10
            return Leave();
        case VK_LEFT:
        case VK_RIGHT: {
            // Adding n - 1 instead of subtracting 1 keeps the index non-negative: with n = 3,
            // going left from bar 0 gives (0 + 2) % 3 = 2.
            const int next = (bar_ + (key == VK_LEFT ? n - 1 : 1)) % n;
            // With a pop-up open, moving sideways opens the neighbour's pop-up too; otherwise only
            // the bar selection moves.
            if (open_)
                Open(next);
            else
                bar_ = next;
            return;
        }
        case VK_DOWN:
            if (open_)
                Step(+1);
            else
                Open(bar_);
            return;
        case VK_UP:
            if (open_) Step(-1);
            return;
        case VK_RETURN:
            // With no pop-up open this takes Choose's bar path; with one open but nothing
            // highlighted, item_ -1 is rejected there.
            return Choose(item_);
        default:
            break;
    }
    // Only capitals and digits are matched, as MnemonicOf returns capitals and VirtualKeyOf gives
    // letters as capitals.
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (!letterOrDigit) return;
    const char letter = static_cast<char>(key);
    if (!open_) {
        // A bar mnemonic selects that item and acts on it like Enter: its pop-up opens, or without
        // one its command is sent.
        if (const int i = BarItemWithMnemonic(window_, letter); i >= 0) {
            bar_ = i;
            Choose(-1);
        }
        return;
    }
    // The first pop-up item with the letter is chosen at once. Choose ignores it if it is greyed,
    // a separator or a submenu.
    if (const platform::Menu* m = MenuOf(OpenPopup()))
        for (std::size_t i = 0; i < m->items.size(); ++i)
            if (MnemonicOf(m->items[i].text) == letter) return Choose(static_cast<int>(i));
}

// Bar item rectangles are relative to the window, so the window's screen corner is added. An
// unknown index gives an empty rectangle.
RECT MenuTracker::BarItemOnScreen(int index) const {
    const auto items = platform::MenuBarItems(window_);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return RECT{};
    const RECT w = platform::WindowRectOnScreen(window_);
    return platform::Offset(items[static_cast<std::size_t>(index)].rect, w.left, w.top);
}

MenuTracker::PopupPlace MenuTracker::Place() const {
    PopupPlace place;
    const platform::Menu* m = MenuOf(OpenPopup());
    if (!m) return place;
    // height starts at 2 for the one-pixel frame above and below.
    int nameWidth = 0, shortcutWidth = 0, height = 2;
    for (const platform::MenuItem& item : m->items) {
        const ItemText t = Split(item.text);
        nameWidth = std::max(nameWidth, gdi::SystemTextWidth(t.name));
        shortcutWidth = std::max(shortcutWidth, gdi::SystemTextWidth(t.shortcut));
        height += (item.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
    }
    // For example: frame 2, check room 16, name 60, a 40-pixel shortcut plus its gap of 16, and
    // the right gap 16 give 150.
    const int width = 2 + kTextLeft + nameWidth +
                      (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kTextRightGap;
    const RECT under = BarItemOnScreen(bar_);
    // The pop-up is aligned under the bar item but pushed left so it ends at the display's right
    // edge, and never placed left of 0, even when it is wider than the display.
    const int left = std::clamp(under.left, 0, std::max(0, gdi::kScreenWidth - width));
    // The pop-up goes one pixel below the bar item when it fits; otherwise it goes above it,
    // clamped to the top when neither fits.
    const int top = under.bottom + 1 + height <= gdi::kScreenHeight
                        ? under.bottom + 1
                        : std::max(0, under.top - height);
    place.rect = RECT{left, top, left + width, top + height};
    // Cells sit one pixel inside the frame and use the same heights that sized it, so the last
    // cell ends one pixel above the bottom.
    int y = top + 1;
    for (const platform::MenuItem& item : m->items) {
        const int h = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
        place.items.push_back(RECT{left + 1, y, left + width - 1, y + h});
        y += h;
    }
    return place;
}

int MenuTracker::BarItemAt(POINT screen) const {
    const int n = BarCount();
    for (int i = 0; i < n; ++i)
        if (Contains(BarItemOnScreen(i), screen)) return i;
    return -1;
}

// The whole layout is recomputed for each hit test.
int MenuTracker::PopupItemAt(POINT screen) const {
    const PopupPlace place = Place();
    for (std::size_t i = 0; i < place.items.size(); ++i)
        if (Contains(place.items[i], screen)) return static_cast<int>(i);
    return -1;
}

void MenuTracker::Button(POINT screen, bool down) {
    if (!Active()) return;
    if (!IsWindow(window_)) return Leave();
    // A press on a pop-up item only highlights it, and the release over an item chooses it, so
    // pressing on one item and releasing on another picks the second.
    if (const int item = PopupItemAt(screen); item >= 0) {
        item_ = item;
        if (!down) Choose(item);
        return;
    }
    if (!down) return;
    if (const int bar = BarItemAt(screen); bar >= 0) {
        // Pressing the bar item whose pop-up is already open closes the menu.
        if (bar == bar_ && open_) return Leave();
        bar_ = bar;
        return Choose(-1);
    }
    // A press anywhere else ends tracking; a release elsewhere was ignored above.
    Leave();
}

void MenuTracker::Move(POINT screen) {
    if (!Active() || !open_) return;
    if (const int item = PopupItemAt(screen); item >= 0) {
        const platform::Menu* m = MenuOf(OpenPopup());
        // The pointer never highlights a separator.
        if (m && !(m->items[static_cast<std::size_t>(item)].flags & MF_SEPARATOR)) item_ = item;
        return;
    }
    // Sliding along the bar while a pop-up is open switches to the other item's pop-up.
    if (const int bar = BarItemAt(screen); bar >= 0 && bar != bar_) Open(bar);
}

// This paints over whatever the surface already holds, so it runs after the display is composed.
void MenuTracker::Draw(gdi::RasterSurface& screen) const {
    if (!Active() || !IsWindow(window_)) return;
    const auto items = platform::MenuBarItems(window_);
    if (bar_ >= 0 && static_cast<std::size_t>(bar_) < items.size()) {
        const RECT r = BarItemOnScreen(bar_);
        screen.FillRect(r, GetSysColor(COLOR_HIGHLIGHT));
        const platform::MenuBarItemPlace& item = items[static_cast<std::size_t>(bar_)];
        Label(screen, r.left + platform::kMenuBarTextInset, r.top + 1, item.text, item.mnemonic,
              GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    const platform::Menu* m = MenuOf(OpenPopup());
    if (!m) return;
    const PopupPlace place = Place();
    const RECT& r = place.rect;
    // The frame colour fills the whole rectangle, then the menu colour fills one pixel in, leaving
    // a one-pixel border.
    screen.FillRect(r, GetSysColor(COLOR_WINDOWFRAME));
    screen.FillRect(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                    GetSysColor(COLOR_MENU));
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const platform::MenuItem& item = m->items[i];
        const RECT& cell = place.items[i];
        if (item.flags & MF_SEPARATOR) {
            const int y = cell.top + kSeparatorHeight / 2;
            screen.FillRect(RECT{cell.left, y, cell.right, y + 1}, GetSysColor(COLOR_WINDOWFRAME));
            continue;
        }
        const bool selected = static_cast<int>(i) == item_;
        COLORREF color = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        // The grey text colour overrides the highlight text colour, but a selected greyed item
        // still gets the highlight background.
        if (item.flags & (MF_GRAYED | MF_DISABLED)) color = GetSysColor(COLOR_GRAYTEXT);
        if (selected) screen.FillRect(cell, GetSysColor(COLOR_HIGHLIGHT));
        const ItemText t = Split(item.text);
        if (item.flags & MF_CHECKED) CheckMark(screen, cell.left + 4, cell.top + 2, color);
        Label(screen, cell.left + kTextLeft, cell.top + 1, t.name, t.mnemonic, color);
        // The shortcut is right-aligned, ending kTextRightGap from the cell's right edge.
        if (!t.shortcut.empty())
            Label(screen, cell.right - kTextRightGap - gdi::SystemTextWidth(t.shortcut),
                  cell.top + 1, t.shortcut, -1, color);
    }
}

}  // namespace frontend
