// Drawing helpers shared by the built-in controls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/gdi/font/font_face.h"

namespace platform {

void FillWithColor(HDC dc, const RECT& r, int colorIndex);
void FrameWithColor(HDC dc, const RECT& r, int colorIndex);
// The face of a window's font (WM_GETFONT); the System font's when it has none.
const gdi::FontFace& WindowFace(HWND hwnd);

// Selects a window's font into a device context while it lives (controls draw their texts in the
// font their dialog gave them).
class SelectedFont {
  public:
    SelectedFont(HDC dc, HWND hwnd);
    ~SelectedFont();
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

    const gdi::FontFace& Face() const { return *face_; }

  private:
    HDC dc_;
    HFONT previous_;
    const gdi::FontFace* face_;
};

// Draws text (transparent) in the font selected into `dc`, whose face is `face`, with its
// top-left corner at (x, y); with `mnemonic` the '&' marks are removed and the marked character
// underlined.
void DrawLabel(HDC dc, const gdi::FontFace& face, int x, int y, std::string_view text,
               int colorIndex, bool mnemonic);
// Width in pixels of the text as DrawLabel shows it.
int LabelWidth(const gdi::FontFace& face, std::string_view text, bool mnemonic);
// Breaks text into lines at line breaks and, where `maxWidth` > 0, between words so that each
// line fits (a word longer than a line is cut).
std::vector<std::string> WrapLines(const gdi::FontFace& face, std::string_view text, int maxWidth);
// Sends WM_COMMAND with the control's id and a notification code to its parent.
void NotifyParent(HWND control, WORD code);

// Where a scroll bar's code (SB_LINEUP ... SB_BOTTOM) moves a position counted in `step` units per
// line and `page` per page; `position` is the thumb's, `last` the end. Nothing for other codes.
std::optional<int> ScrolledPosition(WPARAM code, int current, int step, int page, int position,
                                    int last);

// What the built-in controls handle alike: they paint their whole client area themselves (no
// erasing) with `paint`, show a new text at once, repaint when the focus comes or goes (telling
// the parent with the given codes, 0 for none) and leave the rest to DefWindowProc.
LRESULT CommonControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                             void (*paint)(HWND), WORD setFocusCode = 0, WORD killFocusCode = 0);

}  // namespace platform
