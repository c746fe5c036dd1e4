// The virtual display: a VGA-like screen of fixed size, fixed metrics and fixed colours, so that
// every layout computes the same pixels in every run. The values are those of a Windows 3.1 VGA
// screen with the classic default colour scheme:
//
//   screen 640 x 480; System font 16 rows high, average width 7 (dialog base units 8 and 16)
//   caption 20, menu bar 18, sizing frame 4, dialog frame 4, border 1,
//   icon and cursor 32 x 32, scroll-bar arrows and thumbs 17, caption buttons 18 x 18,
//   smallest window 100 x 27, double-click box 4 x 4, icon spacing 64 x 64
//
//   scroll bar, desktop, borders, button face  light grey   (192, 192, 192)
//   active caption, selection                  dark blue    (0, 0, 128)
//   inactive caption, menu, window background  white
//   caption text, selected text, button light  white
//   window frame, menu, window and button text black
//   inactive caption text                      black
//   button shadow, grey text                   dark grey    (128, 128, 128)
//   application workspace                      white
#pragma once

#include "platform/base/win_types.h"

namespace gdi {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
// The System font's cell height (its glyphs are in font/font_face.h).
inline constexpr int kSystemFontHeight = 16;
// Dialog units of the System font: x dialog units are x * kDialogBaseUnitX / 4 pixels, y units
// y * kDialogBaseUnitY / 8. A dialog with a font of its own takes that font's base units.
inline constexpr int kDialogBaseUnitX = 8;
inline constexpr int kDialogBaseUnitY = kSystemFontHeight;

}  // namespace gdi

// Indices of GetSystemMetrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CYKANJIWINDOW = 18;
inline constexpr int SM_MOUSEPRESENT = 19;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_DEBUG = 22;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXICONSPACING = 38;
inline constexpr int SM_CYICONSPACING = 39;
inline constexpr int SM_MENUDROPALIGNMENT = 40;
inline constexpr int SM_PENWINDOWS = 41;
inline constexpr int SM_DBCSENABLED = 42;
inline constexpr int SM_CMETRICS = 43;

// Indices of GetSysColor; a brush value of index + 1 stands for that colour (class backgrounds,
// FillRect).
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int kSysColorCount = 21;

// The metric of `index`; 0 for an unknown index.
int GetSystemMetrics(int index);
// The colour of `index`; black for an unknown index.
COLORREF GetSysColor(int index);
