// Drawing helpers shared by the built-in controls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handles.h"
#include "platform/core/win_types.h"

namespace platform {

void FillWithColor(HDC dc, const RECT& r, int colorIndex);
void FrameWithColor(HDC dc, const RECT& r, int colorIndex);
// Draws text (transparent) with its top-left corner at (x, y); with `mnemonic` the '&' marks are
// removed and the marked character underlined.
void DrawLabel(HDC dc, int x, int y, std::string_view text, int colorIndex, bool mnemonic);
// Width in pixels of the text as DrawLabel shows it.
int LabelWidth(std::string_view text, bool mnemonic);
// Breaks text into lines at line breaks and, where `maxWidth` > 0, between words.
std::vector<std::string> WrapLines(std::string_view text, int maxWidth);
// Sends WM_COMMAND with the control's id and a notification code to its parent.
void NotifyParent(HWND control, WORD code);

}  // namespace platform
