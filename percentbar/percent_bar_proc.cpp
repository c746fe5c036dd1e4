// The window procedure of SH_PERCENTBAR: the value lives in the window's one extra word.
#include <algorithm>
#include <cstring>

#include "percentbar/percent_bar_text.h"
#include "percentbar/percentbar.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace {

// Byte offset of the value among the window's extra bytes, which fit because registration reserves
// two.
constexpr int kValueWord = 0;
// Upper bound applied by PBM_SETPERCENT.
constexpr WORD kFull = 100;

WORD Value(HWND hwnd) {
    return GetWindowWord(hwnd, kValueWord);
}

// Paint fills the left value-percent of the client area with the active caption colour, then draws
// the percent text centred across both fill and background.
void Paint(HWND hwnd) {
    const WORD value = Value(hwnd);
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);

    const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
    const HBRUSH previousBrush = SelectObject(hdc, brush);
    // Uses the parent's font when WM_GETFONT returns one. A zero handle falls back to the System
    // font further down.
    HFONT font = HandleFromWord<HFONT>(LOWORD(SendMessage(GetParent(hwnd), WM_GETFONT, 0, 0)));
    RECT client;
    GetClientRect(hwnd, &client);
    const LONG width = client.right, height = client.bottom;
    // The multiplication is done in LONG before dividing, so 73 in a 200-wide bar fills 73 * 200 /
    // 100 = 146 columns. The unfilled part keeps the background erased by InvalidateRect's erase
    // flag.
    PatBlt(hdc, 0, 0, static_cast<int>(static_cast<LONG>(value) * width / 100),
           static_cast<int>(height), PATCOPY);
    SelectObject(hdc, previousBrush);
    DeleteObject(brush);

    SetTextAlign(hdc, TA_CENTER | TA_TOP);
    const std::string text = tambril::PercentText(value);
    const int length = static_cast<int>(text.size());
    if (IsNull(font)) font = HandleCast<HFONT>(GetStockObject(SYSTEM_FONT));
    const HFONT previousFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    // Values below 50 use the inactive caption text colour and values from 50 up use the caption
    // text colour, so 49 and 50 differ.
    SetTextColor(hdc, GetSysColor(value < 50 ? COLOR_INACTIVECAPTIONTEXT : COLOR_CAPTIONTEXT));
    // Only the height is taken from the extent. Horizontal centring comes from TA_CENTER at width
    // / 2.
    const int textHeight = HIWORD(GetTextExtent(hdc, text.data(), length));
    // A bar lower than its text gets the text centred all the same, cut at top and bottom.
    TextOut(hdc, static_cast<int>(width / 2), static_cast<int>((height - textHeight) / 2),
            text.data(), length);
    SelectObject(hdc, previousFont);
    EndPaint(hwnd, &paint);
}

// Copies at most size - 1 characters and always adds the zero. With "100%", size 3 writes "10" and
// returns 2, size 1 writes only the zero, and size 0 or a null buffer writes nothing.
LRESULT GetText(HWND hwnd, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    const std::string text = tambril::PercentText(Value(hwnd));
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1u);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT PERCENTBARPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // Every bar starts at 0, whatever text it was created with.
            SetWindowWord(hwnd, kValueWord, 0);
            return 0;
        case WM_SETTEXT:
            // The text is not passed on. WM_GETTEXT and WM_GETTEXTLENGTH are answered from the
            // value instead.
            return 0;
        case WM_GETTEXT:
            return GetText(hwnd, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(tambril::PercentText(Value(hwnd)).size());
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case PBM_SETPERCENT:
            // wParam is taken as a WORD and capped at 100, so 150 and 0xFFFF both store 100.
            // Invalidating with erase repaints the whole bar.
            SetWindowWord(hwnd, kValueWord, std::min<WORD>(wParam, kFull));
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case PBM_GETPERCENT:
            return Value(hwnd);
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
