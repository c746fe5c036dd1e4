// Static controls: text, frames and rectangles, icons.
#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_draw.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// The icons of message boxes, drawn as their symbols: a sign in a coloured disc.
void DrawIcon(HDC dc, std::string_view name) {
    // Any name not matched below keeps this blue disc with "i".
    COLORREF disc = RGB(0, 0, 255);
    const char* sign = "i";
    if (name == "HAND") {
        disc = RGB(255, 0, 0);
        sign = "X";
    } else if (name == "QUESTION") {
        disc = RGB(0, 128, 0);
        sign = "?";
    } else if (name == "EXCLAMATION") {
        disc = RGB(255, 255, 0);
        sign = "!";
    }
    // The brush is selected only for the Ellipse, and the previous one is restored before deleting
    // it, so the DC never keeps a deleted brush.
    const HBRUSH brush = CreateSolidBrush(disc);
    const HBRUSH old = SelectObject(dc, brush);
    Ellipse(dc, 0, 0, 32, 32);
    SelectObject(dc, old);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    // The sign is dark on the yellow disc and white on the others, drawn at a fixed spot inside
    // the 32-by-32 disc.
    SetTextColor(dc, name == "EXCLAMATION" ? RGB(0, 0, 0) : RGB(255, 255, 255));
    TextOut(dc, 12, 8, sign, 1);
}

// The low four style bits pick the kind: a filled rectangle, a frame, an icon named by the window
// text, or text.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    if (IsNull(dc)) return;
    RECT r;
    GetClientRect(hwnd, &r);
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD kind = style & 0x0F;
    const int length = GetWindowTextLength(hwnd);
    // The buffer is given room for the terminator GetWindowText writes, then trimmed back to the
    // text length.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    switch (kind) {
        case SS_BLACKRECT:
            FillWithColor(dc, r, COLOR_WINDOWFRAME);
            break;
        case SS_GRAYRECT:
            FillWithColor(dc, r, COLOR_BTNSHADOW);
            break;
        case SS_WHITERECT:
            FillWithColor(dc, r, COLOR_WINDOW);
            break;
        case SS_BLACKFRAME:
            FrameWithColor(dc, r, COLOR_WINDOWFRAME);
            break;
        case SS_GRAYFRAME:
            FrameWithColor(dc, r, COLOR_BTNSHADOW);
            break;
        case SS_WHITEFRAME:
            FrameWithColor(dc, r, COLOR_WINDOW);
            break;
        case SS_ICON:
            DrawIcon(dc, text);
            break;
        // Text kinds. SS_LEFT, SS_CENTER and SS_RIGHT wrap at the client width, while any other
        // kind passes width 0 to WrapLines.
        default: {
            FillWithColor(dc, r, COLOR_WINDOW);
            const bool wrap = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
            // Mnemonic prefixes are drawn as such unless SS_NOPREFIX is set.
            const bool mnemonic = !(style & SS_NOPREFIX);
            const int color = IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
            int y = 0;
            const SelectedFont font(dc, hwnd);
            const gdi::FontFace& face = font.Face();
            for (const std::string& line : WrapLines(face, text, wrap ? r.Width() : 0)) {
                const int width = LabelWidth(face, line, mnemonic);
                int x = 0;
                // Each line is aligned on its own measured width: a 60-pixel line in a 100-pixel
                // control starts at 20 centred, or at 40 right-aligned.
                if (kind == SS_CENTER) x = (r.Width() - width) / 2;
                if (kind == SS_RIGHT) x = r.Width() - width;
                DrawLabel(dc, face, x, y, line, color, mnemonic);
                // Lines stack down by the font height and are not clipped to the client height
                // here.
                y += face.height;
            }
            break;
        }
    }
    EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return CommonControlMessage(hwnd, message, wParam, lParam, Paint);
    }
}

}  // namespace platform
