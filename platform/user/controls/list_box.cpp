// List boxes: single and multiple selection, sorting, horizontal extent, notifications.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_draw.h"
#include "platform/user/controls/control_state.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// Every row has this fixed height. Row i is drawn at (i - top) * kItemHeight, and a click's y maps
// back to a row by dividing by it.
constexpr int kItemHeight = gdi::kSystemFontHeight;

// `data` holds the value set by LB_SETITEMDATA. `selected` is the per-item flag that painting and
// every selection message read.
struct Item {
    std::string text;
    LONG data = 0;
    bool selected = false;
};

// Per-window state, reached through StateOf by every handler. ListBoxProc does nothing and returns
// 0 when it is missing.
struct ListBoxState : WindowData {
    std::vector<Item> items;
    int current = -1;  // the selection of a single-selection box, the caret of a multiple one
    // Index of the first visible item; Refresh keeps it within [0, Count - VisibleItems].
    int top = 0;
    int extent = 0;  // horizontal extent in pixels
    int left = 0;    // horizontal scroll in pixels
    int anchor = 0;  // where a range chosen with Shift starts (extended selection)
};

ListBoxState* StateOf(HWND hwnd) {
    return ControlState<ListBoxState>(hwnd);
}

DWORD Style(HWND hwnd) {
    return ControlStyle(hwnd);
}

// Both styles are treated alike: selection lives in each item's flag, and `current` is only the
// caret.
bool Multiple(HWND hwnd) {
    return Style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
}

int Count(const ListBoxState& s) {
    return static_cast<int>(s.items.size());
}

bool Valid(const ListBoxState& s, int index) {
    return index >= 0 && index < Count(s);
}

// At least 1, so paging and the clamp on top still work when the client area is shorter than one
// row. A 40-pixel area with 16-pixel rows gives 2; the partly shown third row is not counted.
int VisibleItems(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(1, r.Height() / kItemHeight);
}

// Called after every change. It clamps top so the last page stays full (10 items with 4 visible
// allow top up to 6). It clamps left to extent minus client width, updates whichever scroll bars
// the style has, and repaints unless LBS_NOREDRAW is set.
void Refresh(HWND hwnd) {
    ListBoxState* s = StateOf(hwnd);
    const int maxTop = std::max(0, Count(*s) - VisibleItems(hwnd));
    s->top = std::clamp(s->top, 0, maxTop);
    RECT r;
    GetClientRect(hwnd, &r);
    const int maxLeft = std::max(0, s->extent - r.Width());
    s->left = std::clamp(s->left, 0, maxLeft);
    if (Style(hwnd) & WS_VSCROLL) {
        // The range is set without redrawing and the position with it, so each bar is redrawn
        // once.
        SetScrollRange(hwnd, SB_VERT, 0, maxTop, FALSE);
        SetScrollPos(hwnd, SB_VERT, s->top, TRUE);
    }
    if (Style(hwnd) & WS_HSCROLL) {
        SetScrollRange(hwnd, SB_HORZ, 0, maxLeft, FALSE);
        SetScrollPos(hwnd, SB_HORZ, s->left, TRUE);
    }
    if (!(Style(hwnd) & LBS_NOREDRAW)) InvalidateRect(hwnd, nullptr, TRUE);
}

// The parent hears of selection changes and double clicks only when the box has LBS_NOTIFY.
void Notify(HWND hwnd, WORD code) {
    if (Style(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, code);
}

// A null text gives an empty item, and any out-of-range index, -1 included, appends. Returns the
// index actually used.
int Insert(HWND hwnd, int index, const char* text) {
    ListBoxState* s = StateOf(hwnd);
    Item item;
    if (text) item.text = text;
    if (index < 0 || index > Count(*s)) index = Count(*s);
    // The caret moves with its item: with current 3, inserting at 2 makes it 4.
    if (index <= s->current) ++s->current;
    s->items.insert(s->items.begin() + index, std::move(item));
    Refresh(hwnd);
    return index;
}

int SortedPosition(const ListBoxState& s, const char* text) {
    // Comparison ignores case by upper-casing both sides. It relies on the items already being in
    // that order.
    const std::string key = codepage::AnsiUpper(text ? text : "");
    // upper_bound places a new item after any equal ones, so duplicates stay in the order they
    // were added.
    const auto it = std::upper_bound(
        s.items.begin(), s.items.end(), key,
        [](const std::string& k, const Item& item) { return k < codepage::AnsiUpper(item.text); });
    return static_cast<int>(it - s.items.begin());
}

// Scrolls as little as needed. An item above the view becomes the top. One below becomes the last
// visible row: top 0, 5 visible, index 7 gives top 3.
void ScrollIntoView(HWND hwnd, int index) {
    ListBoxState* s = StateOf(hwnd);
    if (index < s->top) s->top = index;
    if (index >= s->top + VisibleItems(hwnd)) s->top = index - VisibleItems(hwnd) + 1;
    Refresh(hwnd);
}

// The user picks item `index` with the mouse or the keyboard.
void Pick(HWND hwnd, int index, bool toggle) {
    ListBoxState* s = StateOf(hwnd);
    if (!Valid(*s, index)) return;
    if (Multiple(hwnd)) {
        // In a multiple box only a toggle changes a flag; with toggle false just the caret moves.
        if (toggle) s->items[static_cast<std::size_t>(index)].selected ^= true;
    } else {
        // Single selection: the previous item is unset before the new one is set, so the flags
        // follow the one current item.
        if (Valid(*s, s->current)) s->items[static_cast<std::size_t>(s->current)].selected = false;
        s->items[static_cast<std::size_t>(index)].selected = true;
    }
    // Set in both modes; it is the selection of a single box and the caret of a multiple one.
    s->current = index;
    ScrollIntoView(hwnd, index);
    Notify(hwnd, LBN_SELCHANGE);
}

// Keys held with a click (the mouse message's wParam).
constexpr WPARAM kMouseShift = 0x0004;
constexpr WPARAM kMouseControl = 0x0008;

// A click in an extended-selection box: alone it selects just that item; with Ctrl it toggles
// it; with Shift it selects the range from the anchor to it (added to the rest with Ctrl too).
void PickExtended(HWND hwnd, int index, bool shift, bool control) {
    ListBoxState* s = StateOf(hwnd);
    if (!Valid(*s, index)) return;
    // Without Ctrl the click replaces the whole selection, so every flag is cleared first.
    if (!control)
        for (Item& item : s->items) item.selected = false;
    if (shift) {
        // The anchor is clamped to an existing item. A Shift click does not move the anchor, so
        // repeated Shift clicks all extend from the same start: anchor 2 then a click on 5 selects
        // 2 to 5.
        const int from = std::clamp(s->anchor, 0, Count(*s) - 1);
        for (int i = std::min(from, index); i <= std::max(from, index); ++i)
            s->items[static_cast<std::size_t>(i)].selected = true;
    } else {
        s->items[static_cast<std::size_t>(index)].selected ^= true;
        // The net effect is that a plain click always leaves the item selected while a Ctrl click
        // flips it. Either way the item becomes the new anchor.
        if (!control) s->items[static_cast<std::size_t>(index)].selected = true;
        s->anchor = index;
    }
    s->current = index;
    ScrollIntoView(hwnd, index);
    Notify(hwnd, LBN_SELCHANGE);
}

// Clears the client area, then draws rows from top downward. Selected rows get the highlight
// colours, and the caret row gets a frame only while the box has the focus.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    if (IsNull(dc)) return;
    const ListBoxState* s = StateOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    FillWithColor(dc, r, COLOR_WINDOW);
    SetBkMode(dc, TRANSPARENT);
    // Stops at the first row that starts at or below the client height, so a partly visible last
    // row is still drawn.
    for (int i = s->top; i < Count(*s) && (i - s->top) * kItemHeight < r.Height(); ++i) {
        const Item& item = s->items[static_cast<std::size_t>(i)];
        const int y = (i - s->top) * kItemHeight;
        if (item.selected)
            FillWithColor(dc, RECT{0, y, r.Width(), y + kItemHeight}, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(item.selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // Text starts 2 pixels in and is shifted left by the horizontal scroll.
        TextOut(dc, 2 - s->left, y, item.text.c_str(), static_cast<int>(item.text.size()));
        if (i == s->current && GetFocus() == hwnd)
            FrameWithColor(dc, RECT{0, y, r.Width(), y + kItemHeight}, COLOR_WINDOWFRAME);
    }
    EndPaint(hwnd, &ps);
}

// One routine serves both bars by binding `value` to top or left. Vertically a line step is one
// item and a page is the visible rows. Horizontally the step is the font width and the page the
// client width. When `moved` is empty nothing changes; otherwise Refresh clamps the result.
void Scroll(HWND hwnd, bool vertical, WPARAM code, int position) {
    ListBoxState* s = StateOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    int& value = vertical ? s->top : s->left;
    const auto moved =
        vertical
            ? ScrolledPosition(code, value, 1, VisibleItems(hwnd), position, Count(*s))
            : ScrolledPosition(code, value, gdi::kSystemFontWidth, r.Width(), position, s->extent);
    if (!moved) return;
    value = *moved;
    Refresh(hwnd);
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListBoxState* s = StateOf(hwnd);
    if (!s) return 0;
    // Item indexes arrive as signed 16 bits, so 0xFFFF reads as -1, which LB_INSERTSTRING treats
    // as append.
    const int index = static_cast<std::int16_t>(wParam);
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
        case LB_ADDSTRING:
            // With LBS_SORT the new item goes to its sorted place; otherwise -1 appends it.
            return Insert(hwnd, (Style(hwnd) & LBS_SORT) ? SortedPosition(*s, text) : -1, text);
        case LB_INSERTSTRING:
            return Insert(hwnd, index, text);
        case LB_DELETESTRING:
            if (!Valid(*s, index)) return LB_ERR;
            s->items.erase(s->items.begin() + index);
            // Deleting the caret item leaves no caret, and a caret after the deleted item shifts
            // down with it. The remaining count is returned.
            if (s->current == index) s->current = -1;
            if (s->current > index) --s->current;
            Refresh(hwnd);
            return Count(*s);
        case LB_RESETCONTENT:
            s->items.clear();
            s->current = -1;
            s->top = 0;
            Refresh(hwnd);
            return 0;
        case LB_GETCOUNT:
            return Count(*s);
        case LB_GETTEXT: {
            // Copies the text with its terminator, so the caller's buffer must hold LB_GETTEXTLEN
            // + 1 bytes.
            if (!Valid(*s, index) || !lParam) return LB_ERR;
            const std::string& t = s->items[static_cast<std::size_t>(index)].text;
            std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
            return static_cast<LRESULT>(t.size());
        }
        case LB_GETTEXTLEN:
            return Valid(*s, index)
                       ? static_cast<LRESULT>(s->items[static_cast<std::size_t>(index)].text.size())
                       : LB_ERR;
        case LB_SETCURSEL:
            if (Multiple(hwnd)) return LB_ERR;
            for (Item& item : s->items) item.selected = false;
            // An invalid index such as -1 leaves nothing selected and returns LB_ERR.
            s->current = Valid(*s, index) ? index : -1;
            if (Valid(*s, index)) {
                s->items[static_cast<std::size_t>(index)].selected = true;
                ScrollIntoView(hwnd, index);
            }
            Refresh(hwnd);
            return Valid(*s, index) ? index : LB_ERR;
        case LB_GETCURSEL:
            // A multiple box answers its caret, or 0 when there is none.
            if (Multiple(hwnd)) return Valid(*s, s->current) ? s->current : 0;
            return Valid(*s, s->current) ? s->current : LB_ERR;
        case LB_SETSEL: {
            if (!Multiple(hwnd)) return LB_ERR;
            // wParam is the new state and the item comes from the low word of lParam. -1 sets
            // every item and leaves the caret where it is.
            const int which = static_cast<std::int16_t>(LOWORD(lParam));
            if (which == -1) {
                for (Item& item : s->items) item.selected = wParam != 0;
            } else {
                if (!Valid(*s, which)) return LB_ERR;
                s->items[static_cast<std::size_t>(which)].selected = wParam != 0;
                s->current = which;
            }
            Refresh(hwnd);
            return 0;
        }
        case LB_GETSEL:
            return Valid(*s, index) ? (s->items[static_cast<std::size_t>(index)].selected ? 1 : 0)
                                    : LB_ERR;
        case LB_GETSELCOUNT:
            if (!Multiple(hwnd)) return LB_ERR;
            return std::count_if(s->items.begin(), s->items.end(),
                                 [](const Item& item) { return item.selected; });
        case LB_GETSELITEMS: {
            if (!Multiple(hwnd) || !lParam) return LB_ERR;
            int* out = reinterpret_cast<int*>(lParam);
            int n = 0;
            // Writes at most wParam indexes, in ascending order, and returns how many it wrote.
            for (int i = 0; i < Count(*s) && n < static_cast<int>(wParam); ++i)
                if (s->items[static_cast<std::size_t>(i)].selected) out[n++] = i;
            return n;
        }
        case LB_GETTOPINDEX:
            return s->top;
        case LB_SETTOPINDEX:
            if (!Valid(*s, index)) return LB_ERR;
            s->top = index;
            Refresh(hwnd);
            return 0;
        case LB_SETHORIZONTALEXTENT:
            // Only stored here; Refresh then clamps left and sets the horizontal bar's range from
            // it.
            s->extent = wParam;
            Refresh(hwnd);
            return 0;
        case LB_GETHORIZONTALEXTENT:
            return s->extent;
        case LB_SETITEMDATA:
            if (!Valid(*s, index)) return LB_ERR;
            s->items[static_cast<std::size_t>(index)].data = static_cast<LONG>(lParam);
            return 0;
        case LB_GETITEMDATA:
            return Valid(*s, index) ? s->items[static_cast<std::size_t>(index)].data : LB_ERR;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN: {
            SetFocus(hwnd);
            // The row is derived from the click's client y. A click below the last item gives an
            // invalid index, which Pick and PickExtended ignore.
            const int y = static_cast<std::int16_t>(HIWORD(lParam));
            if (Style(hwnd) & LBS_EXTENDEDSEL)
                PickExtended(hwnd, s->top + y / kItemHeight, wParam & kMouseShift,
                             wParam & kMouseControl);
            else
                Pick(hwnd, s->top + y / kItemHeight, true);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            const int y = static_cast<std::int16_t>(HIWORD(lParam));
            if (Valid(*s, s->top + y / kItemHeight)) Notify(hwnd, LBN_DBLCLK);
            return 0;
        }
        case WM_KEYDOWN: {
            // Keys move from the caret. With no caret (-1), Up gives -2, which the clamp turns
            // into 0.
            int target = s->current;
            switch (wParam) {
                case VK_UP:
                    --target;
                    break;
                case VK_DOWN:
                    ++target;
                    break;
                case VK_PRIOR:
                    target -= VisibleItems(hwnd);
                    break;
                case VK_NEXT:
                    target += VisibleItems(hwnd);
                    break;
                case VK_HOME:
                    target = 0;
                    break;
                case VK_END:
                    target = Count(*s) - 1;
                    break;
                default:
                    return 0;
            }
            // Checked before clamping, because Count - 1 would be -1, below the clamp's lower
            // bound.
            if (Count(*s) == 0) return 0;
            target = std::clamp(target, 0, Count(*s) - 1);
            // In a multiple box keys move only the caret, and the space bar (WM_CHAR) toggles the
            // caret item. In a single box Pick selects the item and notifies.
            if (Multiple(hwnd)) {
                s->current = target;
                ScrollIntoView(hwnd, target);
            } else {
                Pick(hwnd, target, false);
            }
            return 0;
        }
        case WM_CHAR:
            if (wParam == ' ' && Multiple(hwnd)) Pick(hwnd, s->current, true);
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            Scroll(hwnd, message == WM_VSCROLL, wParam, static_cast<std::int16_t>(LOWORD(lParam)));
            return 0;
        case WM_SIZE:
            Refresh(hwnd);
            return 0;
        default:
            // Painting, focus and everything else go to the shared handler with this Paint. Focus
            // notification codes are passed only with LBS_NOTIFY, and 0 otherwise.
            return CommonControlMessage(hwnd, message, wParam, lParam, Paint,
                                        (Style(hwnd) & LBS_NOTIFY) ? LBN_SETFOCUS : 0,
                                        (Style(hwnd) & LBS_NOTIFY) ? LBN_KILLFOCUS : 0);
    }
}

}  // namespace platform
