// Push buttons, default push buttons, check boxes, radio buttons and group boxes.
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_draw.h"
#include "platform/user/controls/control_state.h"
#include "platform/user/frontend.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// Made on first use by ControlState. check is 0 for unchecked, 1 for checked and 2 for the
// indeterminate state of three-state boxes. pushed gives the pressed look between button down and
// up.
struct ButtonState : WindowData {
    UINT check = 0;
    bool pushed = false;
};

ButtonState* StateOf(HWND hwnd) {
    return ControlState<ButtonState>(hwnd);
}

DWORD Kind(HWND hwnd) {
    // The kind is the style's low four bits; the other style bits play no part in choosing how the
    // button behaves.
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
}

bool IsRadio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool IsCheck(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

// User and owner-drawn buttons are handled as push buttons: the same bevel, the same focus code
// and the same report to the frontend on a click.
bool IsPush(DWORD kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON ||
           kind == BS_OWNERDRAW;
}

void SetCheck(HWND hwnd, UINT check) {
    ButtonState* s = StateOf(hwnd);
    // Only a real change repaints; a missing state is ignored.
    if (!s || s->check == check) return;
    s->check = check;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// An automatic radio button clears the others of its group: the siblings between the WS_GROUP
// marks around it.
void ClearGroup(HWND hwnd) {
    // Walks back from the button to the nearest sibling with WS_GROUP, or to the first child, then
    // forward up to the next WS_GROUP sibling. With siblings A (WS_GROUP), B, C, D (WS_GROUP) and
    // C clicked, A and B are cleared if they are automatic radio buttons, and D is not touched.
    const HWND parent = GetParent(hwnd);
    std::vector<HWND> siblings;
    for (HWND c = GetWindow(parent, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT))
        siblings.push_back(c);
    const auto self = std::find(siblings.begin(), siblings.end(), hwnd);
    if (self == siblings.end()) return;
    auto first = self;
    while (first != siblings.begin() && !(GetWindowLong(*first, GWL_STYLE) & WS_GROUP)) --first;
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && (GetWindowLong(*it, GWL_STYLE) & WS_GROUP)) break;
        if (*it != hwnd && Kind(*it) == BS_AUTORADIOBUTTON) SetCheck(*it, 0);
    }
}

// A disabled button or a group box does nothing. Automatic kinds first change their own check,
// push kinds then tell the frontend, and every other kind ends by sending BN_CLICKED to the
// parent.
void Click(HWND hwnd) {
    if (!IsWindowEnabled(hwnd)) return;
    const DWORD kind = Kind(hwnd);
    if (kind == BS_GROUPBOX) return;
    if (kind == BS_AUTOCHECKBOX) SetCheck(hwnd, StateOf(hwnd)->check ? 0 : 1);
    // A three-state box cycles 0, 1, 2, 0.
    if (kind == BS_AUTO3STATE) SetCheck(hwnd, (StateOf(hwnd)->check + 1) % 3);
    if (kind == BS_AUTORADIOBUTTON) {
        // The siblings are cleared before this button is checked, so the group ends with this one
        // checked and its automatic radio siblings unchecked.
        ClearGroup(hwnd);
        SetCheck(hwnd, 1);
    }
    if (IsPush(kind)) CurrentFrontend().ButtonPressed(GetParent(hwnd), GetDlgCtrlID(hwnd));
    NotifyParent(hwnd, BN_CLICKED);
}

// The button paints its whole client area itself, because CommonControlMessage skips erasing. The
// layout depends on the kind: a bevelled push button, a framed group box, or a box or circle
// followed by a label.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    if (IsNull(dc)) return;
    RECT r;
    GetClientRect(hwnd, &r);
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    const DWORD kind = Kind(hwnd);
    const ButtonState* s = StateOf(hwnd);
    const bool enabled = IsWindowEnabled(hwnd);
    const int textColor = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    const SelectedFont font(dc, hwnd);
    const gdi::FontFace& face = font.Face();
    const int textHeight = face.height;
    if (IsPush(kind)) {
        FillWithColor(dc, r, COLOR_BTNFACE);
        FrameWithColor(dc, r, COLOR_WINDOWFRAME);
        // Each push button gets a one-pixel outer frame, and a default push button gets a second
        // frame inside it, so its bevel starts one pixel further in.
        RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        if (kind == BS_DEFPUSHBUTTON) {
            FrameWithColor(dc, inner, COLOR_WINDOWFRAME);
            inner = RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
        }
        // The raised look is a highlight along the top and left and a shadow along the bottom and
        // right. A pushed button leaves out the bevel and moves its label one pixel right and
        // down.
        if (!s->pushed) {
            FillWithColor(dc, RECT{inner.left, inner.top, inner.right - 1, inner.top + 1},
                          COLOR_BTNHIGHLIGHT);
            FillWithColor(dc, RECT{inner.left, inner.top, inner.left + 1, inner.bottom - 1},
                          COLOR_BTNHIGHLIGHT);
            FillWithColor(dc, RECT{inner.left, inner.bottom - 1, inner.right, inner.bottom},
                          COLOR_BTNSHADOW);
            FillWithColor(dc, RECT{inner.right - 1, inner.top, inner.right, inner.bottom},
                          COLOR_BTNSHADOW);
        }
        const int shift = s->pushed ? 1 : 0;
        // The label is centred. For example, a button 80 pixels wide with a 40-pixel label puts x
        // at 20, or 21 while pushed.
        const int x = (r.Width() - LabelWidth(face, text, true)) / 2 + shift;
        const int y = (r.Height() - textHeight) / 2 + shift;
        DrawLabel(dc, face, x, y, text, textColor, true);
        // The focus frame runs two pixels past the label on each side.
        if (GetFocus() == hwnd)
            FrameWithColor(dc, RECT{x - 2, y, x + LabelWidth(face, text, true) + 2, y + textHeight},
                           COLOR_BTNSHADOW);
    } else if (kind == BS_GROUPBOX) {
        // The frame starts half a text line down, so the title sits across its top edge. The
        // title's background is cleared from x 8 to 2 pixels past the text, and the text starts at
        // x 10.
        FrameWithColor(dc, RECT{r.left, r.top + textHeight / 2, r.right, r.bottom},
                       COLOR_WINDOWFRAME);
        if (*text) {
            FillWithColor(dc, RECT{8, 0, 8 + LabelWidth(face, text, true) + 4, textHeight},
                          COLOR_WINDOW);
            DrawLabel(dc, face, 10, 0, text, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT, true);
        }
    } else {
        FillWithColor(dc, r, COLOR_WINDOW);
        // A 12-pixel box is centred vertically at the left edge, and the label starts 4 pixels to
        // its right.
        const int box = 12;
        const int top = (r.Height() - box) / 2;
        const RECT boxRect{0, top, box, top + box};
        FillWithColor(dc, boxRect, COLOR_WINDOW);
        if (IsRadio(kind)) {
            SelectObject(dc, HandleCast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            Ellipse(dc, boxRect.left, boxRect.top, boxRect.right, boxRect.bottom);
            if (s->check) {
                SelectObject(dc, HandleCast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                // The dot is inset 3 pixels on every side, which makes a 6-pixel disc inside the
                // 12-pixel circle.
                Ellipse(dc, 3, top + 3, box - 3, top + box - 3);
            }
        } else {
            FrameWithColor(dc, boxRect, COLOR_WINDOWFRAME);
            if (s->check == 1) {
                // The check mark is an X of two pixel diagonals running from 2 to 9 inside the
                // box. State 2 shows a shaded square instead.
                for (int i = 2; i < box - 2; ++i) {
                    SetPixel(dc, i, top + i, GetSysColor(COLOR_WINDOWTEXT));
                    SetPixel(dc, box - 1 - i, top + i, GetSysColor(COLOR_WINDOWTEXT));
                }
            } else if (s->check == 2) {
                FillWithColor(dc, RECT{2, top + 2, box - 2, top + box - 2}, COLOR_BTNSHADOW);
            }
        }
        const int x = box + 4;
        const int y = (r.Height() - textHeight) / 2;
        DrawLabel(dc, face, x, y, text, enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT, true);
        if (GetFocus() == hwnd)
            FrameWithColor(dc, RECT{x - 1, y, x + LabelWidth(face, text, true) + 1, y + textHeight},
                           COLOR_BTNSHADOW);
    }
    EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* s = StateOf(hwnd);
    // A window that can't be found has no state, and every message then returns 0.
    if (!s) return 0;
    const DWORD kind = Kind(hwnd);
    switch (message) {
        case BM_GETCHECK:
            // Push buttons and group boxes always report 0.
            return (IsCheck(kind) || IsRadio(kind)) ? s->check : 0;
        case BM_SETCHECK:
            // Any value above 2 counts as 1 (checked).
            if (IsCheck(kind) || IsRadio(kind)) SetCheck(hwnd, wParam > 2 ? 1 : wParam);
            return 0;
        case BM_GETSTATE:
            // Bit 4 means pushed and bit 8 means focused, above the check value. For example, a
            // checked, pushed and focused box returns 1|4|8 = 13.
            return s->check | (s->pushed ? 4 : 0) | (GetFocus() == hwnd ? 8 : 0);
        case BM_SETSTATE:
            s->pushed = wParam != 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case BM_SETSTYLE: {
            const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
            // Only the low byte of the style is replaced, so WS_ bits such as WS_TABSTOP survive.
            // A nonzero LOWORD(lParam) asks for a repaint.
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFu) | (wParam & 0xFF)));
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case WM_GETDLGCODE:
            if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (IsPush(kind)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (kind == BS_GROUPBOX) return DLGC_STATIC;
            return DLGC_BUTTON;
        case WM_LBUTTONDOWN:
            if (!IsWindowEnabled(hwnd) || kind == BS_GROUPBOX) return 0;
            // Check boxes and radio buttons without WS_TABSTOP stay unfocused when clicked; push
            // buttons always take the focus.
            if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP || IsPush(kind)) SetFocus(hwnd);
            s->pushed = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONUP: {
            const bool wasPushed = s->pushed;
            s->pushed = false;
            InvalidateRect(hwnd, nullptr, TRUE);
            // Released away from the button (the mouse was captured), the press is taken back.
            RECT r;
            GetClientRect(hwnd, &r);
            // The coordinates are read as signed 16-bit values, so a release left of or above the
            // button (for example, a low word of 0xFFFF, which is -1) fails the inside test.
            const int x = static_cast<std::int16_t>(LOWORD(lParam));
            const int y = static_cast<std::int16_t>(HIWORD(lParam));
            const bool inside = x >= 0 && y >= 0 && x < r.right && y < r.bottom;
            // Only a press that began on this button can complete a click.
            if (wasPushed && inside) Click(hwnd);
            return 0;
        }
        case WM_CHAR:
            // Space clicks at once, without the pressed look.
            if (wParam == ' ') Click(hwnd);
            return 0;
        default:
            // Painting, focus changes and new text go to the shared handler. No focus notification
            // codes are passed, so the parent is not told about focus changes.
            return CommonControlMessage(hwnd, message, wParam, lParam, Paint);
    }
}

}  // namespace platform
