// The non-client parts of a window: border or frame, caption with its text and system-menu box,
// menu bar and scroll bars, in the colours of the virtual display.
#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/text_metrics.h"
#include "platform/user/mnemonic.h"
#include "platform/user/paint_internal.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/scroll_bar_geometry.h"
#include "platform/user/task.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_parts.h"
#include "platform/user/window_styles.h"

namespace platform {

namespace {

// Fills in window coordinates with the system colour's brush, passed as the handle whose word is
// colorIndex + 1, the Windows convention for using a system colour index in place of a brush.
void Fill(HDC dc, int left, int top, int right, int bottom, int colorIndex) {
    const RECT r{left, top, right, bottom};
    FillRect(dc, &r, HandleFromWord<HBRUSH>(static_cast<WORD>(colorIndex + 1)));
}

// One-pixel outline drawn as four strips inside r, so the right and bottom lines fall on r.right -
// 1 and r.bottom - 1.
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

// The arrow's glyph: a solid triangle pointing away from the track, centred in its box.
void ArrowGlyph(HDC dc, const RECT& box, bool vertical, bool towardsStart) {
    const int size = std::min(box.Width(), box.Height());
    const int height = std::max(2, size / 4);  // rows (columns) of the triangle
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    // For a 16 x 16 box: size 16, height 4; pointing to the start, the rows span cy - 2 to cy + 1
    // with the one-pixel tip at cy - 2, and pointing to the end the tip lies at cy + 2.
    for (int i = 0; i < height; ++i) {
        // Row i from the tip: 2i+1 pixels wide.
        const int along = towardsStart ? i - height / 2 : height / 2 - i;
        if (vertical)
            Fill(dc, cx - i, cy + along, cx + i + 1, cy + along + 1, COLOR_WINDOWTEXT);
        else
            Fill(dc, cx + along, cy - i, cx + along + 1, cy + i + 1, COLOR_WINDOWTEXT);
    }
}

// Bar, then both arrow boxes, then the thumb, so each later part paints over the bar's fill; an
// empty thumb leaves the track plain.
void DrawScrollBar(HDC dc, const ScrollBarPlace& place) {
    const RECT& r = place.rect;
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_SCROLLBAR);
    Frame(dc, r, COLOR_WINDOWFRAME);
    for (const RECT& a : {place.lineUp, place.lineDown}) {
        Fill(dc, a.left, a.top, a.right, a.bottom, COLOR_BTNFACE);
        Frame(dc, a, COLOR_WINDOWFRAME);
    }
    ArrowGlyph(dc, place.lineUp, place.vertical, true);
    ArrowGlyph(dc, place.lineDown, place.vertical, false);
    const RECT& thumb = place.thumb;
    if (thumb.IsEmpty()) return;
    Fill(dc, thumb.left, thumb.top, thumb.right, thumb.bottom, COLOR_BTNFACE);
    Frame(dc, thumb, COLOR_WINDOWFRAME);
}

void MenuBar(HDC dc, HWND hwnd) {
    const RECT bar = MenuBarRect(hwnd);
    Fill(dc, bar.left, bar.top, bar.right, bar.bottom, COLOR_MENU);
    Fill(dc, bar.left, bar.bottom - 1, bar.right, bar.bottom, COLOR_WINDOWFRAME);
    // Each item's text sits kMenuBarTextInset inside its rectangle and one pixel below the bar's
    // top; a non-negative mnemonic is a character index into the text, underlined one row below
    // the ascent and as wide as that one character.
    for (const MenuBarItemPlace& item : MenuBarItems(hwnd)) {
        const int x = item.rect.left + kMenuBarTextInset;
        Text(dc, x, bar.top + 1, item.text, COLOR_MENUTEXT);
        if (item.mnemonic < 0) continue;
        const std::string_view text = item.text;
        // For "File", mnemonic 0 underlines from x across the width of "F"; mnemonic 2 starts
        // after the width of "Fi".
        const int ux = x + gdi::SystemTextWidth(text.substr(0, item.mnemonic));
        const int underline = bar.top + 1 + gdi::kSystemFace.ascent + 1;
        Fill(dc, ux, underline, ux + gdi::SystemTextWidth(text.substr(item.mnemonic, 1)),
             underline + 1, COLOR_MENUTEXT);
    }
}

}  // namespace

// Draws in window coordinates, (0, 0) at the window's outer corner, through a surface DC built
// from the draw target's origin and clip; with no window, surface or DC nothing is drawn.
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
    // The border is b pixels on each side, outlined along its outer edge and, when wider than one
    // pixel, again along its innermost row.
    if (b > 0) {
        Fill(dc, 0, 0, width, b, COLOR_ACTIVEBORDER);
        Fill(dc, 0, height - b, width, height, COLOR_ACTIVEBORDER);
        Fill(dc, 0, 0, b, height, COLOR_ACTIVEBORDER);
        Fill(dc, width - b, 0, width, height, COLOR_ACTIVEBORDER);
        Frame(dc, RECT{0, 0, width, height}, COLOR_WINDOWFRAME);
        if (b > 1) Frame(dc, RECT{b - 1, b - 1, width - b + 1, height - b + 1}, COLOR_WINDOWFRAME);
    }
    // Every bit of WS_CAPTION must be set, so a style with only part of it draws no caption.
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        // With b = 4 and SM_CYCAPTION = 20, captionBottom is 23: the caption colour fills rows 4
        // to 21 and row 22 is the frame line under it.
        const int captionBottom = b + GetSystemMetrics(SM_CYCAPTION) - 1;
        const bool active = CurrentTask().active == hwnd;
        Fill(dc, b, b, width - b, captionBottom - 1,
             active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        Fill(dc, b, captionBottom - 1, width - b, captionBottom, COLOR_WINDOWFRAME);
        int textLeft = b;
        // The system-menu box is a square as tall as the caption fill, with a three-row bar across
        // its middle and a line on its right; the title is then centred only in the span past that
        // line.
        if (w->style & WS_SYSMENU) {
            const int box = captionBottom - 1 - b;
            Fill(dc, b, b, b + box, b + box, COLOR_BTNFACE);
            Fill(dc, b + 3, b + box / 2 - 1, b + box - 3, b + box / 2 + 2, COLOR_WINDOWFRAME);
            Fill(dc, b + box, b, b + box + 1, b + box, COLOR_WINDOWFRAME);
            textLeft = b + box + 1;
        }
        const int textWidth = gdi::SystemTextWidth(w->text);
        const int x = textLeft + (width - b - textLeft - textWidth) / 2;
        Text(dc, x, b + (captionBottom - 1 - b - gdi::kSystemFontHeight) / 2, w->text,
             active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    }
    // Menu bar and scroll bars come last, vertical before horizontal, each only when its rectangle
    // is not empty.
    if (!MenuBarRect(hwnd).IsEmpty()) MenuBar(dc, hwnd);
    for (const int bar : {SB_VERT, SB_HORZ})
        if (const ScrollBarPlace place = ScrollBarPlaceOf(hwnd, bar); !place.rect.IsEmpty())
            DrawScrollBar(dc, place);
    DeleteDC(dc);
}

}  // namespace platform
