#include "platform/user/controls/control_draw.h"

#include "platform/gdi/gdi.h"
#include "platform/user/message_queue.h"
#include "platform/user/mnemonic.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace platform {

void FillWithColor(HDC dc, const RECT& r, int colorIndex) {
    FillRect(dc, &r, HandleFromWord<HBRUSH>(static_cast<WORD>(colorIndex + 1)));
}

void FrameWithColor(HDC dc, const RECT& r, int colorIndex) {
    FillWithColor(dc, RECT{r.left, r.top, r.right, r.top + 1}, colorIndex);
    FillWithColor(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, colorIndex);
    FillWithColor(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, colorIndex);
    FillWithColor(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, colorIndex);
}

void DrawLabel(HDC dc, int x, int y, std::string_view text, int colorIndex, bool mnemonic) {
    int underline = -1;
    const std::string shown = mnemonic ? WithoutMnemonic(text, &underline) : std::string(text);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(colorIndex));
    TextOut(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    if (underline >= 0) {
        const int ux = x + underline * gdi::kSystemFontWidth;
        FillWithColor(dc,
                      RECT{ux, y + gdi::kSystemFontHeight - 2, ux + gdi::kSystemFontWidth,
                           y + gdi::kSystemFontHeight - 1},
                      colorIndex);
    }
}

int LabelWidth(std::string_view text, bool mnemonic) {
    const std::size_t n = mnemonic ? WithoutMnemonic(text).size() : text.size();
    return static_cast<int>(n) * gdi::kSystemFontWidth;
}

std::vector<std::string> WrapLines(std::string_view text, int maxWidth) {
    std::vector<std::string> lines;
    const std::size_t maxChars =
        maxWidth > 0 ? static_cast<std::size_t>(std::max(1, maxWidth / gdi::kSystemFontWidth)) : 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (maxChars && line.size() > maxChars) {
            std::size_t cut = line.rfind(' ', maxChars);
            if (cut == std::string_view::npos || cut == 0) cut = maxChars;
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
    SendMessage(GetParent(control), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                MAKELPARAM(HandleWord(control), code));
}

std::optional<int> ScrolledPosition(WPARAM code, int current, int step, int page, int position,
                                    int last) {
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
            const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            InvalidateRect(hwnd, nullptr, TRUE);
            const WORD code = message == WM_SETFOCUS ? setFocusCode : killFocusCode;
            if (code) NotifyParent(hwnd, code);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            paint(hwnd);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform
