/*
 * Drawing and message helpers shared by the built-in controls: colour fills by system colour
 * index, a guard that keeps a control's font selected while it paints, labels with mnemonics, word
 * wrapping, scroll positions, and the messages every control handles alike. A colour is passed to
 * FillRect as a brush handle equal to the system colour index plus one, the same encoding the
 * class backgrounds use.
 */
#include "platform/user/controls/control_draw.h"

#include "platform/gdi/fonts.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_queue.h"
#include "platform/user/mnemonic.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace platform {

void FillWithColor(HDC dc, const RECT& r, int colorIndex) {
    FillRect(dc, &r, HandleFromWord<HBRUSH>(static_cast<WORD>(colorIndex + 1)));
}

// Four one-pixel strips, with the corners filled twice. For RECT{0, 0, 10, 5}, these are rows 0
// and 4 and columns 0 and 9.
void FrameWithColor(HDC dc, const RECT& r, int colorIndex) {
    FillWithColor(dc, RECT{r.left, r.top, r.right, r.top + 1}, colorIndex);
    FillWithColor(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, colorIndex);
    FillWithColor(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, colorIndex);
    FillWithColor(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, colorIndex);
}

const gdi::FontFace& WindowFace(HWND hwnd) {
    return gdi::FaceOf(
        HandleFromWord<HFONT>(static_cast<WORD>(SendMessage(hwnd, WM_GETFONT, 0, 0))));
}

// The face always comes from WindowFace. The window's font is selected only when WM_GETFONT
// returns one, and previous_ stays null otherwise, so the destructor restores a font only if one
// was selected.
SelectedFont::SelectedFont(HDC dc, HWND hwnd) : dc_(dc), previous_{}, face_(&WindowFace(hwnd)) {
    const auto font = HandleFromWord<HFONT>(static_cast<WORD>(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    if (!IsNull(font)) previous_ = SelectObject(dc, font);
}

SelectedFont::~SelectedFont() {
    if (!IsNull(previous_)) SelectObject(dc_, previous_);
}

void DrawLabel(HDC dc, const gdi::FontFace& face, int x, int y, std::string_view text,
               int colorIndex, bool mnemonic) {
    int underline = -1;
    // WithoutMnemonic reports the position of the marked character in the shown text through
    // underline, which stays -1 when no character is marked or when mnemonic is false.
    const std::string shown = mnemonic ? WithoutMnemonic(text, &underline) : std::string(text);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(colorIndex));
    TextOut(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    if (underline >= 0) {
        const auto at = static_cast<std::size_t>(underline);
        // The underline starts at the width of the shown text before the marked character and lies
        // one pixel under the baseline (ascent + 1). It is as wide as that one character.
        const int ux = x + face.TextWidth(std::string_view(shown).substr(0, at));
        const int uy = y + face.ascent + 1;
        FillWithColor(dc, RECT{ux, uy, ux + face.CharWidth(shown[at]), uy + 1}, colorIndex);
    }
}

int LabelWidth(const gdi::FontFace& face, std::string_view text, bool mnemonic) {
    // Measures the same text that DrawLabel shows, so a label centred with this width lines up
    // with the drawn text.
    return mnemonic ? face.TextWidth(WithoutMnemonic(text)) : face.TextWidth(text);
}

std::vector<std::string> WrapLines(const gdi::FontFace& face, std::string_view text, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The `<=` makes empty text give one empty line, and a final line break give an empty last
    // line: "ab\n" becomes "ab" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // The CR of a CRLF pair is dropped from the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (maxWidth > 0 && face.TextWidth(line) > maxWidth) {
            // fit is at least 1, so every pass shortens the line even when a single character is
            // wider than maxWidth.
            const std::size_t fit = std::max<std::size_t>(1, face.CharsThatFit(line, maxWidth));
            // The line breaks at the last space at or before fit. With no space, or only one at
            // position 0, the word is cut at fit. Spaces that would start the next piece are then
            // dropped.
            std::size_t cut = line.rfind(' ', fit);
            if (cut == std::string_view::npos || cut == 0) cut = fit;
            lines.emplace_back(line.substr(0, cut));
            line.remove_prefix(cut);
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        }
        lines.emplace_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

void NotifyParent(HWND control, WORD code) {
    // wParam carries the control's id, and lParam carries the control's handle in the low word and
    // the code in the high word.
    SendMessage(GetParent(control), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                MAKELPARAM(HandleWord(control), code));
}

std::optional<int> ScrolledPosition(WPARAM code, int current, int step, int page, int position,
                                    int last) {
    // The results are not clamped, so callers must bound them. For example, SB_LINEUP at 0 gives
    // -step.
    switch (code) {
        case SB_LINEUP:
            return current - step;
        case SB_LINEDOWN:
            return current + step;
        case SB_PAGEUP:
            return current - page;
        case SB_PAGEDOWN:
            return current + page;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            return position;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return last;
        default:
            return std::nullopt;
    }
}

LRESULT CommonControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                             void (*paint)(HWND), WORD setFocusCode, WORD killFocusCode) {
    switch (message) {
        case WM_SETTEXT: {
            // The default procedure stores the text before the repaint is asked for.
            const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            InvalidateRect(hwnd, nullptr, TRUE);
            const WORD code = message == WM_SETFOCUS ? setFocusCode : killFocusCode;
            // A code of 0 sends no notification.
            if (code) NotifyParent(hwnd, code);
            return 0;
        }
        case WM_ERASEBKGND:
            // Returning 1 reports the background as erased, so the paint procedure alone draws the
            // client area and nothing flickers in between.
            return 1;
        case WM_PAINT:
            paint(hwnd);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform
