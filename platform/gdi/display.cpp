#include "platform/gdi/display.h"

#include <array>

namespace {

// One row per metric index, so the whole screen is described in one place.
constexpr std::array<int, SM_CMETRICS> kMetrics = [] {
    std::array<int, SM_CMETRICS> m{};
    m[SM_CXSCREEN] = gdi::kScreenWidth;
    m[SM_CYSCREEN] = gdi::kScreenHeight;
    m[SM_CXVSCROLL] = 17;
    m[SM_CYHSCROLL] = 17;
    m[SM_CYCAPTION] = 20;
    m[SM_CXBORDER] = 1;
    m[SM_CYBORDER] = 1;
    m[SM_CXDLGFRAME] = 4;
    m[SM_CYDLGFRAME] = 4;
    m[SM_CYVTHUMB] = 17;
    m[SM_CXHTHUMB] = 17;
    m[SM_CXICON] = 32;
    m[SM_CYICON] = 32;
    m[SM_CXCURSOR] = 32;
    m[SM_CYCURSOR] = 32;
    m[SM_CYMENU] = 18;
    m[SM_CXFULLSCREEN] = gdi::kScreenWidth;
    m[SM_CYFULLSCREEN] = gdi::kScreenHeight - 20;
    m[SM_CYKANJIWINDOW] = 0;
    m[SM_MOUSEPRESENT] = 1;
    m[SM_CYVSCROLL] = 17;
    m[SM_CXHSCROLL] = 17;
    m[SM_DEBUG] = 0;
    m[SM_SWAPBUTTON] = 0;
    m[SM_CXMIN] = 100;
    m[SM_CYMIN] = 27;
    m[SM_CXSIZE] = 18;
    m[SM_CYSIZE] = 18;
    m[SM_CXFRAME] = 4;
    m[SM_CYFRAME] = 4;
    m[SM_CXMINTRACK] = 100;
    m[SM_CYMINTRACK] = 27;
    m[SM_CXDOUBLECLK] = 4;
    m[SM_CYDOUBLECLK] = 4;
    m[SM_CXICONSPACING] = 64;
    m[SM_CYICONSPACING] = 64;
    m[SM_MENUDROPALIGNMENT] = 0;
    m[SM_PENWINDOWS] = 0;
    m[SM_DBCSENABLED] = 0;
    return m;
}();

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);
constexpr COLORREF kDarkBlue = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

constexpr std::array<COLORREF, kSysColorCount> kColors = [] {
    std::array<COLORREF, kSysColorCount> c{};
    c[COLOR_SCROLLBAR] = kLightGrey;
    c[COLOR_BACKGROUND] = kLightGrey;
    c[COLOR_ACTIVECAPTION] = kDarkBlue;
    c[COLOR_INACTIVECAPTION] = kWhite;
    c[COLOR_MENU] = kWhite;
    c[COLOR_WINDOW] = kWhite;
    c[COLOR_WINDOWFRAME] = kBlack;
    c[COLOR_MENUTEXT] = kBlack;
    c[COLOR_WINDOWTEXT] = kBlack;
    c[COLOR_CAPTIONTEXT] = kWhite;
    c[COLOR_ACTIVEBORDER] = kLightGrey;
    c[COLOR_INACTIVEBORDER] = kLightGrey;
    c[COLOR_APPWORKSPACE] = kWhite;
    c[COLOR_HIGHLIGHT] = kDarkBlue;
    c[COLOR_HIGHLIGHTTEXT] = kWhite;
    c[COLOR_BTNFACE] = kLightGrey;
    c[COLOR_BTNSHADOW] = kDarkGrey;
    c[COLOR_GRAYTEXT] = kDarkGrey;
    c[COLOR_BTNTEXT] = kBlack;
    c[COLOR_INACTIVECAPTIONTEXT] = kBlack;
    c[COLOR_BTNHIGHLIGHT] = kWhite;
    return c;
}();

}  // namespace

int GetSystemMetrics(int index) {
    if (index < 0 || index >= static_cast<int>(kMetrics.size())) return 0;
    return kMetrics[static_cast<std::size_t>(index)];
}

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(kColors.size())) return kBlack;
    return kColors[static_cast<std::size_t>(index)];
}
