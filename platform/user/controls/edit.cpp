// Edit controls: single-line and multi-line, scroll bars, read-only, OEM conversion.
#include <algorithm>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_draw.h"
#include "platform/user/controls/control_state.h"
#include "platform/user/controls/edit_buffer.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// What typing may fill, as on the original system; WM_SETTEXT takes texts of any length.
constexpr int kDefaultLimit = 30000;

// Each edit window's state. anchor and caret are character offsets into the buffer, and the
// selection lies between them in either order. firstLine and firstColumn are the scroll origin,
// and a single-line field uses only the column. limit bounds typed text only.
struct EditState : WindowData {
    EditBuffer buffer;
    int anchor = 0;  // the selection runs from anchor to caret
    int caret = 0;
    int firstLine = 0;
    int firstColumn = 0;
    int limit = kDefaultLimit;
    bool modified = false;
    bool dragging = false;  // the left button went down in the field and is still down
};

EditState* StateOf(HWND hwnd) {
    return ControlState<EditState>(hwnd);
}

DWORD Style(HWND hwnd) {
    return ControlStyle(hwnd);
}

bool Multiline(HWND hwnd) {
    return Style(hwnd) & ES_MULTILINE;
}

int VisibleLines(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    // Whole lines that fit, at least one. For example, 100 pixels with a 16-pixel font gives 6.
    return std::max(1, r.Height() / WindowFace(hwnd).height);
}

// Columns of average characters that the field shows (the scroll bar's page).
int VisibleColumns(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    // The 2 pixels are the margin around the text, which starts at x 1. For example, 162 pixels
    // with an average width of 8 gives 20 columns.
    return std::max(1, (r.Width() - 2) / WindowFace(hwnd).averageWidth);
}

// A line as the field shows it (a password field shows stars).
std::string ShownLine(HWND hwnd, const EditState& s, int line) {
    std::string text(s.buffer.Line(line));
    // Stars keep every line's length, so offsets and columns match the real text.
    if (Style(hwnd) & ES_PASSWORD) std::fill(text.begin(), text.end(), '*');
    return text;
}

int MaxFirstLine(HWND hwnd, const EditState& s) {
    // For example, 10 lines with 6 visible gives 4; text shorter than the field gives 0.
    return std::max(0, s.buffer.LineCount() - VisibleLines(hwnd));
}

void UpdateScrollBars(HWND hwnd, const EditState& s) {
    const DWORD style = Style(hwnd);
    if (style & WS_VSCROLL) {
        SetScrollRange(hwnd, SB_VERT, 0, MaxFirstLine(hwnd, s), FALSE);
        SetScrollPos(hwnd, SB_VERT, s.firstLine, TRUE);
    }
    if (style & WS_HSCROLL) {
        int longest = 0;
        for (int i = 0; i < s.buffer.LineCount(); ++i)
            longest = std::max(longest, s.buffer.LineLength(i));
        // The horizontal range is counted in characters: the longest line minus the visible
        // columns, plus one. For example, a 50-character line in a 20-column field gives 0 to 31.
        SetScrollRange(hwnd, SB_HORZ, 0, std::max(0, longest - VisibleColumns(hwnd) + 1), FALSE);
        SetScrollPos(hwnd, SB_HORZ, s.firstColumn, TRUE);
    }
}

// Scrolls to a first line and column; tells the parent when the view moved, so that it can
// follow (EN_VSCROLL, EN_HSCROLL).
bool ScrollTo(HWND hwnd, int line, int column, bool notify) {
    EditState* s = StateOf(hwnd);
    line = Multiline(hwnd) ? std::clamp(line, 0, MaxFirstLine(hwnd, *s)) : 0;
    column = std::max(0, column);
    const bool vertical = line != s->firstLine;
    const bool horizontal = column != s->firstColumn;
    if (!vertical && !horizontal) return false;
    s->firstLine = line;
    s->firstColumn = column;
    UpdateScrollBars(hwnd, *s);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (notify && vertical) NotifyParent(hwnd, EN_VSCROLL);
    // IsWindow is checked again because the parent's EN_VSCROLL handler runs in between and the
    // window may be gone when it returns.
    if (notify && horizontal && IsWindow(hwnd)) NotifyParent(hwnd, EN_HSCROLL);
    return true;
}

void ShowCaret(HWND hwnd) {
    EditState* s = StateOf(hwnd);
    // The vertical adjustment works in lines, and the horizontal one works in pixel widths of the
    // shown line.
    const int line = s->buffer.LineFromChar(s->caret);
    const int column = s->caret - s->buffer.LineIndex(line);
    int first = s->firstLine;
    int firstColumn = s->firstColumn;
    if (line < first) first = line;
    if (line >= first + VisibleLines(hwnd)) first = line - VisibleLines(hwnd) + 1;
    const int columns = VisibleColumns(hwnd);
    // A caret left of the view moves the view a quarter of the columns further left. For example,
    // caret column 3, first column 10 and 20 columns give max(0, 3 - 5) = 0.
    if (column < firstColumn) firstColumn = std::max(0, column - columns / 4);
    // Past the right edge, the view moves on so that the caret stands a quarter of the width
    // before it.
    const gdi::FontFace& face = WindowFace(hwnd);
    const std::string text = ShownLine(hwnd, *s, line);
    RECT r;
    GetClientRect(hwnd, &r);
    const int room = std::max(1, r.Width() - 3);
    auto widthFrom = [&](int from) {
        return face.TextWidth(std::string_view(text).substr(
            static_cast<std::size_t>(from), static_cast<std::size_t>(column - from)));
    };
    // When the text from the first column to the caret is wider than the room, the view restarts
    // at the caret and steps back while the text still fits into three quarters of the room.
    if (column > firstColumn && widthFrom(firstColumn) > room) {
        firstColumn = column;
        while (firstColumn > 0 && widthFrom(firstColumn - 1) <= room - room / 4) --firstColumn;
    }
    ScrollTo(hwnd, first, firstColumn, true);
    // ScrollTo repaints only when the view moved; this call also repaints the caret when it moved
    // inside an unchanged view.
    InvalidateRect(hwnd, nullptr, TRUE);
}

void SetSelection(HWND hwnd, int anchor, int caret) {
    EditState* s = StateOf(hwnd);
    // Both ends are clamped to 0..Size. Nothing scrolls here, so callers follow with ShowCaret
    // when the caret should come into view.
    s->anchor = std::clamp(anchor, 0, s->buffer.Size());
    s->caret = std::clamp(caret, 0, s->buffer.Size());
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ReplaceSelection(HWND hwnd, std::string_view insert, bool typed) {
    EditState* s = StateOf(hwnd);
    const int start = std::min(s->anchor, s->caret);
    const int end = std::max(s->anchor, s->caret);
    std::string text(insert);
    const DWORD style = Style(hwnd);
    // A single-line field drops CR and LF, so pasted lines run together.
    if (!(style & ES_MULTILINE)) std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    if (style & (ES_UPPERCASE | ES_LOWERCASE))
        for (char& c : text)
            c = (style & ES_UPPERCASE) ? codepage::AnsiUpperChar(c) : codepage::AnsiLowerChar(c);
    // Characters typed into an OEM-converting field are kept to those of the OEM set.
    if (style & ES_OEMCONVERT)
        for (char& c : text) c = codepage::OemToAnsiChar(codepage::AnsiToOemChar(c));
    // The limit applies only to typed changes. For example, with 30000 characters and an empty
    // selection, one more typed character makes 30001, which is over the limit: EN_MAXTEXT is sent
    // and nothing changes.
    if (typed && s->buffer.Size() - (end - start) + static_cast<int>(text.size()) > s->limit) {
        NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    s->buffer.Replace(start, end, text);
    // The selection collapses to a caret just after the inserted text.
    s->anchor = s->caret = start + static_cast<int>(text.size());
    s->modified = true;
    UpdateScrollBars(hwnd, *s);
    ShowCaret(hwnd);
    // EN_UPDATE comes before EN_CHANGE, and EN_CHANGE is sent only if the window survived the
    // first notification.
    NotifyParent(hwnd, EN_UPDATE);
    if (IsWindow(hwnd)) NotifyParent(hwnd, EN_CHANGE);
}

int OffsetAt(HWND hwnd, int line, int column) {
    const EditState* s = StateOf(hwnd);
    line = std::clamp(line, 0, s->buffer.LineCount() - 1);
    // A line past either end is clamped to the first or last line, and a column past the line's
    // end lands at its end. Moving up from column 12 onto a 5-character line puts the caret at
    // that line's end.
    return s->buffer.LineIndex(line) + std::clamp(column, 0, s->buffer.LineLength(line));
}

// Moves the caret with a key; with Shift the selection runs from where it began to the caret,
// without it the selection goes. Ctrl+Home and Ctrl+End go to the text's ends.
void MoveCaret(HWND hwnd, WPARAM key) {
    EditState* s = StateOf(hwnd);
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    const bool whole = GetKeyState(VK_CONTROL) < 0;
    const int line = s->buffer.LineFromChar(s->caret);
    const int column = s->caret - s->buffer.LineIndex(line);
    const int selStart = std::min(s->anchor, s->caret);
    const int selEnd = std::max(s->anchor, s->caret);
    int caret = s->caret;
    switch (key) {
        case VK_LEFT:
            // A selection given up with an arrow leaves the caret at its end on that side.
            if (!extend && selStart != selEnd)
                caret = selStart;
            else
                caret -= std::max(1, s->buffer.BreakBefore(caret));
            break;
        case VK_RIGHT:
            if (!extend && selStart != selEnd)
                caret = selEnd;
            else
                caret += std::max(1, s->buffer.BreakAt(caret));
            break;
        case VK_UP:
            caret = OffsetAt(hwnd, line - 1, column);
            break;
        case VK_DOWN:
            caret = OffsetAt(hwnd, line + 1, column);
            break;
        case VK_PRIOR:
            caret = OffsetAt(hwnd, line - VisibleLines(hwnd), column);
            break;
        case VK_NEXT:
            caret = OffsetAt(hwnd, line + VisibleLines(hwnd), column);
            break;
        case VK_HOME:
            caret = whole ? 0 : s->buffer.LineIndex(line);
            break;
        case VK_END:
            caret =
                whole ? s->buffer.Size() : s->buffer.LineIndex(line) + s->buffer.LineLength(line);
            break;
        default:
            // Any other key leaves the caret and the selection unchanged.
            return;
    }
    caret = std::clamp(caret, 0, s->buffer.Size());
    // With Shift the anchor stays where it was; without Shift the selection collapses onto the
    // caret.
    SetSelection(hwnd, extend ? s->anchor : caret, caret);
    ShowCaret(hwnd);
}

// The character boundary nearest to a point of the client area; above or below the lines, the
// nearest line.
int OffsetAtPoint(HWND hwnd, int x, int y) {
    const EditState* s = StateOf(hwnd);
    const gdi::FontFace& face = WindowFace(hwnd);
    // Rows round down, also above the field. With a 16-pixel font, y -1 and y -16 are row -1 and y
    // -17 is row -2, which moves the line above the view.
    const int row = y < 0 ? -1 - (-y - 1) / face.height : y / face.height;
    const int line =
        std::clamp(s->firstLine + (Multiline(hwnd) ? row : 0), 0, s->buffer.LineCount() - 1);
    const std::string text = ShownLine(hwnd, *s, line);
    int column = std::min(s->firstColumn, static_cast<int>(text.size()));
    // A point left of the text takes the column before the view, so dragging left scrolls through
    // ShowCaret.
    if (x < 1) column = std::max(0, column - 1);  // left of the field: the view follows
    // The pen starts at the text's x of 1. A point at or past a character's middle counts as after
    // it: with 8-pixel characters, x 4 gives column 0 and x 5 gives column 1.
    for (int pen = 1; x >= 1 && column < static_cast<int>(text.size()); ++column) {
        const int w = face.CharWidth(text[static_cast<std::size_t>(column)]);
        if (x < pen + w / 2) break;
        pen += w;
    }
    return OffsetAt(hwnd, line, column);
}

bool IsWordBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A double click selects the word under the pointer (the characters between blanks), or the run
// of blanks it hit.
void SelectWordAt(HWND hwnd, int offset) {
    const EditState* s = StateOf(hwnd);
    const std::string& text = s->buffer.Text();
    const int size = s->buffer.Size();
    // Empty text selects nothing (at becomes -1). An offset at the end of the text takes the last
    // character.
    int at = std::min(offset, size - 1);
    if (at < 0) return;
    if (offset == size && at > 0) at = size - 1;
    const bool blank = IsWordBreak(text[static_cast<std::size_t>(at)]);
    int start = at, end = at;
    // Both runs keep to one class, blank or not, and never cross a line break: going back stops
    // after an LF, and going forward stops before a CR or LF. For example, in "ab cd" offset 4
    // selects 3..5, which is "cd".
    while (start > 0 && IsWordBreak(text[static_cast<std::size_t>(start) - 1]) == blank &&
           text[static_cast<std::size_t>(start) - 1] != '\n')
        --start;
    while (end < size && IsWordBreak(text[static_cast<std::size_t>(end)]) == blank &&
           text[static_cast<std::size_t>(end)] != '\r' &&
           text[static_cast<std::size_t>(end)] != '\n')
        ++end;
    SetSelection(hwnd, start, end);
    ShowCaret(hwnd);
}

bool ReadOnly(HWND hwnd) {
    return Style(hwnd) & ES_READONLY;
}

void Delete(HWND hwnd, bool backwards) {
    EditState* s = StateOf(hwnd);
    // With no selection, one character step in the given direction is selected first, and the
    // change then goes through ReplaceSelection like typing.
    if (s->anchor == s->caret) {
        if (backwards) {
            // Backspace at offset 0 and Delete at the end of the text do nothing.
            if (s->caret == 0) return;
            s->anchor = s->caret - std::max(1, s->buffer.BreakBefore(s->caret));
        } else {
            if (s->caret >= s->buffer.Size()) return;
            s->anchor = s->caret + std::max(1, s->buffer.BreakAt(s->caret));
        }
    }
    ReplaceSelection(hwnd, "", true);
}

void Scroll(HWND hwnd, bool vertical, WPARAM code, int position) {
    const EditState* s = StateOf(hwnd);
    if (vertical) {
        if (const auto line = ScrolledPosition(code, s->firstLine, 1, VisibleLines(hwnd), position,
                                               MaxFirstLine(hwnd, *s)))
            ScrollTo(hwnd, *line, s->firstColumn, true);
    } else if (code != SB_BOTTOM) {
        if (const auto column =
                ScrolledPosition(code, s->firstColumn, 1, VisibleColumns(hwnd), position, 0))
            ScrollTo(hwnd, s->firstLine, *column, true);
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    if (IsNull(dc)) return;
    const EditState* s = StateOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    // The background is filled here because the shared handler suppresses erasing.
    FillWithColor(dc, r, COLOR_WINDOW);
    const DWORD style = Style(hwnd);
    const bool focused = GetFocus() == hwnd;
    const bool showSelection = focused || (style & ES_NOHIDESEL);
    const int selStart = std::min(s->anchor, s->caret);
    const int selEnd = std::max(s->anchor, s->caret);
    const int textColor = IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    const SelectedFont font(dc, hwnd);
    const gdi::FontFace& face = font.Face();
    // A single-line field centres its one line vertically; a multi-line field starts at the top.
    const int top = (style & ES_MULTILINE) ? 0 : std::max(0, (r.Height() - face.height) / 2);
    SetBkMode(dc, TRANSPARENT);
    // One line more than fits, so a partly visible last line is drawn.
    for (int i = 0; i < VisibleLines(hwnd) + 1; ++i) {
        const int line = s->firstLine + i;
        if (line >= s->buffer.LineCount()) break;
        const std::string text = ShownLine(hwnd, *s, line);
        // Where the character at `column` of the line starts.
        auto xAt = [&](int column) {
            return face.TextWidth(
                std::string_view(text).substr(0, static_cast<std::size_t>(column)));
        };
        const int lineStart = s->buffer.LineIndex(line);
        const int y = top + i * face.height;
        // Hidden columns move the line left by their pixel width, so the first visible character
        // starts at x 1.
        const int x0 = 1 - xAt(std::min(s->firstColumn, static_cast<int>(text.size())));
        SetTextColor(dc, GetSysColor(textColor));
        TextOut(dc, x0, y, text.c_str(), static_cast<int>(text.size()));
        // a and b are the selection cut to this line in columns. For example, a selection of 8..20
        // on a 6-character line starting at 10 gives 0..6, so the whole line is highlighted.
        const int a = std::max(selStart - lineStart, 0);
        const int b = std::min(selEnd - lineStart, static_cast<int>(text.size()));
        // The selected part is drawn a second time over a highlight fill, in the highlight text
        // colour.
        if (showSelection && a < b) {
            FillWithColor(dc, RECT{x0 + xAt(a), y, x0 + xAt(b), y + face.height}, COLOR_HIGHLIGHT);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            TextOut(dc, x0 + xAt(a), y, text.c_str() + a, b - a);
        }
        if (focused && s->buffer.LineFromChar(s->caret) == line) {
            // The caret is a one-pixel bar, shown only while the field has the focus.
            const int cx = x0 + xAt(s->caret - lineStart);
            FillWithColor(dc, RECT{cx, y, cx + 1, y + face.height}, COLOR_WINDOWTEXT);
        }
    }
    EndPaint(hwnd, &ps);
}

int CopyOut(std::string_view text, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return 0;
    // The copy is cut to size - 1 characters plus a terminating zero, and the count excludes the
    // zero. A null buffer or a size of 0 copies nothing.
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* s = StateOf(hwnd);
    if (!s) return 0;
    switch (message) {
        case WM_CREATE:
            // The initial text is the window text given at creation.
            if (Window* w = LookUpWindow(hwnd)) s->buffer.SetText(w->text);
            UpdateScrollBars(hwnd, *s);
            return 0;
        case WM_SETTEXT:
            // New text is not checked against the limit. It resets the selection, the scroll
            // position and the modified flag, and a null pointer empties the field.
            s->buffer.SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
            s->anchor = s->caret = 0;
            s->firstLine = s->firstColumn = 0;
            s->modified = false;
            UpdateScrollBars(hwnd, *s);
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        case WM_GETTEXT:
            return CopyOut(s->buffer.Text(), reinterpret_cast<char*>(lParam), wParam);
        case WM_GETTEXTLENGTH:
            return s->buffer.Size();
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            // The field asks for all keys only for Return, and only when it is multi-line with
            // ES_WANTRETURN.
            if (Multiline(hwnd) && (Style(hwnd) & ES_WANTRETURN) && wParam == VK_RETURN)
                code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_CHAR: {
            const auto c = static_cast<unsigned char>(wParam);
            if (ReadOnly(hwnd)) return 0;
            // Backspace deletes, Return breaks the line only in multi-line fields, and other
            // control characters and DEL are ignored.
            if (c == '\b') {
                Delete(hwnd, true);
            } else if (c == '\r') {
                if (Multiline(hwnd)) ReplaceSelection(hwnd, "\r\n", true);
            } else if (c >= 0x20 && c != 0x7F) {
                const char text[2] = {static_cast<char>(c), '\0'};
                ReplaceSelection(hwnd, text, true);
            }
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_DELETE) {
                if (!ReadOnly(hwnd)) Delete(hwnd, false);
            } else {
                // Any other key goes to MoveCaret, which ignores keys it does not handle.
                MoveCaret(hwnd, wParam);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE: {
            // A mouse move matters only while a drag that began in the field still has the left
            // button down.
            if (message == WM_MOUSEMOVE && !(s->dragging && (wParam & MK_LBUTTON))) return 0;
            if (message != WM_MOUSEMOVE) SetFocus(hwnd);
            // The state is looked up again after SetFocus, which sends focus messages and
            // notifications; if the window has no state any more, the handler stops.
            s = StateOf(hwnd);
            if (!s) return 0;
            const int offset = OffsetAtPoint(hwnd, static_cast<std::int16_t>(LOWORD(lParam)),
                                             static_cast<std::int16_t>(HIWORD(lParam)));
            if (message == WM_LBUTTONDBLCLK) {
                SelectWordAt(hwnd, offset);
                return 0;
            }
            // Shift with the click, or a drag, moves the caret and keeps where the selection began.
            const bool extend = message == WM_MOUSEMOVE || (wParam & MK_SHIFT);
            // Set by a plain click too, and cleared by WM_LBUTTONUP.
            s->dragging = true;
            SetSelection(hwnd, extend ? s->anchor : offset, offset);
            ShowCaret(hwnd);
            return 0;
        }
        case WM_LBUTTONUP:
            s->dragging = false;
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            Scroll(hwnd, message == WM_VSCROLL, wParam, static_cast<std::int16_t>(LOWORD(lParam)));
            return 0;
        case WM_SIZE:
            UpdateScrollBars(hwnd, *s);
            return 0;
        case EM_GETSEL:
            // The start goes in the low word and the end in the high word, cut to 16 bits. For
            // example, anchor 7 and caret 3 give 0x00070003.
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min(s->anchor, s->caret)),
                                                 static_cast<WORD>(std::max(s->anchor, s->caret))));
        case EM_SETSEL: {
            const int start = static_cast<std::int16_t>(LOWORD(lParam));
            const int end = static_cast<std::int16_t>(HIWORD(lParam));
            // -1 as end (or a start past it) selects to the end of the text.
            SetSelection(hwnd, start < 0 ? s->caret : start, end < 0 ? s->buffer.Size() : end);
            // A nonzero wParam leaves the view where it is.
            if (!wParam) ShowCaret(hwnd);
            return 0;
        }
        case EM_REPLACESEL:
            // Replacement by message is not checked against the limit.
            ReplaceSelection(hwnd, lParam ? reinterpret_cast<const char*>(lParam) : "", false);
            return 0;
        case EM_GETLINECOUNT:
            return s->buffer.LineCount();
        case EM_LINEINDEX: {
            const int line = static_cast<std::int16_t>(wParam);
            // Line -1 stands for the caret's line.
            return s->buffer.LineIndex(line < 0 ? s->buffer.LineFromChar(s->caret) : line);
        }
        case EM_LINELENGTH: {
            const int offset = static_cast<std::int16_t>(wParam);
            // The argument is a character offset, not a line: the result is the length of the line
            // holding that offset, or the caret's line for -1.
            return s->buffer.LineLength(s->buffer.LineFromChar(offset < 0 ? s->caret : offset));
        }
        case EM_LINEFROMCHAR: {
            const int offset = static_cast<std::int16_t>(wParam);
            return s->buffer.LineFromChar(offset < 0 ? s->caret : offset);
        }
        case EM_GETLINE: {
            // The buffer's first WORD holds its capacity and is overwritten by the text. For
            // example, with a capacity of 80 and a 12-character line, 12 is copied and returned.
            if (!lParam) return 0;
            char* buffer = reinterpret_cast<char*>(lParam);
            WORD size = 0;
            std::memcpy(&size, buffer, sizeof size);
            const std::string_view line = s->buffer.Line(static_cast<int>(wParam));
            const std::size_t n = std::min<std::size_t>(size, line.size());
            std::memcpy(buffer, line.data(), n);  // no terminating zero, as on the original
            return static_cast<LRESULT>(n);
        }
        case EM_GETFIRSTVISIBLELINE:
            // A single-line field reports its first visible column instead.
            return Multiline(hwnd) ? s->firstLine : s->firstColumn;
        case EM_LINESCROLL:
            if (!Multiline(hwnd)) return FALSE;
            // The low word of lParam gives lines and the high word gives columns, both signed and
            // relative to the current view.
            ScrollTo(hwnd, s->firstLine + static_cast<std::int16_t>(LOWORD(lParam)),
                     s->firstColumn + static_cast<std::int16_t>(HIWORD(lParam)), true);
            return TRUE;
        case EM_LIMITTEXT:
            // A limit of 0 means 0xFFFF.
            s->limit = wParam ? static_cast<int>(wParam) : 0xFFFF;
            return 0;
        case EM_GETMODIFY:
            return s->modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            s->modified = wParam != 0;
            return 0;
        case EM_SETREADONLY: {
            const DWORD style = Style(hwnd);
            // WM_CHAR and Delete check ES_READONLY on every key, so the change takes effect at
            // once.
            SetWindowLong(
                hwnd, GWL_STYLE,
                static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        default:
            // Unlike buttons, edit fields tell their parent about focus changes with EN_SETFOCUS
            // and EN_KILLFOCUS.
            return CommonControlMessage(hwnd, message, wParam, lParam, Paint, EN_SETFOCUS,
                                        EN_KILLFOCUS);
    }
}

}  // namespace platform
