// The non-client parts of a window: border or frame, caption with its text and system-menu box,
// menu bar and scroll bars, in the colours of the virtual display.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/text_metrics.h"
#include "platform/user/mnemonic.h"
#include "platform/user/paint_internal.h"
#include "platform/user/task.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_parts.h"
#include "platform/user/window_styles.h"

namespace platform {

namespace {

void Fill(HDC dc, int left, int top, int right, int bottom, int colorIndex) {
    const RECT r{left, top, right, bottom};
    FillRect(dc, &r, HandleFromWord<HBRUSH>(static_cast<WORD>(colorIndex + 1)));
}

void Frame(HDC dc, const RECT& r, int colorIndex) {
    Fill(dc, r.left, r.top, r.right, r.top + 1, colorIndex);
    Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, colorIndex);
    Fill(dc, r.left, r.top, r.left + 1, r.bottom, colorIndex);
    Fill(dc, r.right - 1, r.top, r.right, r.bottom, colorIndex);
}

void Text(HDC dc, int x, int y, const std::string& text, int colorIndex) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(colorIndex));
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void ScrollBarPart(HDC dc, const RECT& r, bool vertical, const Window::ScrollBar& bar) {
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_SCROLLBAR);
    Frame(dc, r, COLOR_WINDOWFRAME);
    const int arrow = vertical ? r.Width() : r.Height();
    const int length = vertical ? r.Height() : r.Width();
    RECT first = r, last = r;
    if (vertical) {
        first.bottom = r.top + arrow;
        last.top = r.bottom - arrow;
    } else {
        first.right = r.left + arrow;
        last.left = r.right - arrow;
    }
    for (const RECT& a : {first, last}) {
        Fill(dc, a.left, a.top, a.right, a.bottom, COLOR_BTNFACE);
        Frame(dc, a, COLOR_WINDOWFRAME);
    }
    const int track = length - 3 * arrow;
    const int range = bar.max - bar.min;
    if (track <= 0 || range <= 0) return;
    const int offset = arrow + (bar.pos - bar.min) * track / range;
    RECT thumb = r;
    if (vertical) {
        thumb.top = r.top + offset;
        thumb.bottom = thumb.top + arrow;
    } else {
        thumb.left = r.left + offset;
        thumb.right = thumb.left + arrow;
    }
    Fill(dc, thumb.left, thumb.top, thumb.right, thumb.bottom, COLOR_BTNFACE);
    Frame(dc, thumb, COLOR_WINDOWFRAME);
}

void MenuBar(HDC dc, HWND hwnd) {
    const RECT bar = MenuBarRect(hwnd);
    Fill(dc, bar.left, bar.top, bar.right, bar.bottom, COLOR_MENU);
    Fill(dc, bar.left, bar.bottom - 1, bar.right, bar.bottom, COLOR_WINDOWFRAME);
    for (const MenuBarItemPlace& item : MenuBarItems(hwnd)) {
        const int x = item.rect.left + kMenuBarTextInset;
        Text(dc, x, bar.top + 1, item.text, COLOR_MENUTEXT);
        if (item.mnemonic < 0) continue;
        const std::string_view text = item.text;
        const int ux = x + gdi::SystemTextWidth(text.substr(0, item.mnemonic));
        const int underline = bar.top + 1 + gdi::kSystemFontHeight - 2;
        Fill(dc, ux, underline, ux + gdi::SystemTextWidth(text.substr(item.mnemonic, 1)),
             underline + 1, COLOR_MENUTEXT);
    }
}

}  // namespace

void PaintFrame(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    if (!w) return;
    const DrawTarget t = WindowDrawTarget(hwnd);
    if (!t.surface) return;
    const HDC dc = gdi::CreateSurfaceDC(*t.surface, t.origin, t.clip);
    if (IsNull(dc)) return;
    const int width = w->rect.Width();
    const int height = w->rect.Height();
    const int b = BorderWidth(*w);
    if (b > 0) {
        Fill(dc, 0, 0, width, b, COLOR_ACTIVEBORDER);
        Fill(dc, 0, height - b, width, height, COLOR_ACTIVEBORDER);
        Fill(dc, 0, 0, b, height, COLOR_ACTIVEBORDER);
        Fill(dc, width - b, 0, width, height, COLOR_ACTIVEBORDER);
        Frame(dc, RECT{0, 0, width, height}, COLOR_WINDOWFRAME);
        if (b > 1) Frame(dc, RECT{b - 1, b - 1, width - b + 1, height - b + 1}, COLOR_WINDOWFRAME);
    }
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        const int captionBottom = b + GetSystemMetrics(SM_CYCAPTION) - 1;
        const bool active = CurrentTask().active == hwnd;
        Fill(dc, b, b, width - b, captionBottom - 1,
             active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        Fill(dc, b, captionBottom - 1, width - b, captionBottom, COLOR_WINDOWFRAME);
        int textLeft = b;
        if (w->style & WS_SYSMENU) {
            const int box = captionBottom - 1 - b;
            Fill(dc, b, b, b + box, b + box, COLOR_BTNFACE);
            Fill(dc, b + 3, b + box / 2 - 1, b + box - 3, b + box / 2 + 2, COLOR_WINDOWFRAME);
            Fill(dc, b + box, b, b + box + 1, b + box, COLOR_WINDOWFRAME);
            textLeft = b + box + 1;
        }
        const int textWidth = static_cast<int>(w->text.size()) * gdi::kSystemFontWidth;
        const int x = textLeft + (width - b - textLeft - textWidth) / 2;
        Text(dc, x, b + (captionBottom - 1 - b - gdi::kSystemFontHeight) / 2, w->text,
             active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    }
    if (!MenuBarRect(hwnd).IsEmpty()) MenuBar(dc, hwnd);
    const RECT in = FrameInsets(*w);
    const int edge = b ? 1 : 0;
    if (w->style & WS_VSCROLL)
        ScrollBarPart(dc,
                      RECT{width - in.right - edge, in.top - edge, width - b + edge,
                           height - in.bottom + edge},
                      true, w->scroll[1]);
    if (w->style & WS_HSCROLL)
        ScrollBarPart(dc,
                      RECT{in.left - edge, height - in.bottom - edge, width - in.right + edge,
                           height - b + edge},
                      false, w->scroll[0]);
    DeleteDC(dc);
}

}  // namespace platform
