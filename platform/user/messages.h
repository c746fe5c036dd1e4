// Message numbers and notification codes with the values of Windows 3.1, the message record and
// the window procedure type. wParam is 16 bits and lParam carries 32-bit numbers (or a buffer), so
// a handler unpacks them as the original programs did: WM_COMMAND has the command id in wParam,
// the control's window in the low word of lParam and the notification code in the high word.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The record GetMessage and PeekMessage fill.
struct MSG {
    // Null for a message posted to the task and for a timer without a window; DispatchMessage
    // calls no window procedure for these.
    HWND hwnd{};
    UINT message = 0;
    // For WM_TIMER this is the timer id, and for key messages the virtual key, whose low byte
    // indexes the key state.
    WPARAM wParam = 0;
    // For WM_TIMER it holds the timer procedure or 0; when non-null, DispatchMessage calls that
    // procedure instead of the window procedure.
    LPARAM lParam = 0;
    // Set from the task clock when the message is taken, not when it is posted.
    DWORD time = 0;
    POINT pt;
};

// --- Window messages -----------------------------------------------------------------------------
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// Never queued: made on demand for a window with needsPaint or frameNeedsPaint set, and only after
// posted messages and the quit message.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
// Made from the task's quit flag rather than queued; GetMessage answers FALSE on it.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_CTLCOLOR = 0x0019;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
// DispatchMessage sends this before WM_PAINT when the window's frame needs painting.
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
// The left button over a window's frame (its scroll bars): wParam the part (HTHSCROLL, HTVSCROLL),
// lParam the point on the screen.
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
// WM_KEYDOWN through WM_SYSCHAR form the keyboard range that GetInputState looks for; removing key
// down or up messages updates GetKeyState.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
// TranslateMessage pushes this to the front of the queue, ahead of older posted messages.
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
// wParam holds the timer id and lParam the timer procedure or 0; taking the message with removal
// reschedules the timer.
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
// WM_MOUSEMOVE through WM_LBUTTONDBLCLK form the mouse range that GetInputState counts as input.
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
// The keys and buttons held with a mouse message (its wParam).
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
inline constexpr UINT WM_PALETTEISCHANGING = 0x0310;
inline constexpr UINT WM_PALETTECHANGED = 0x0311;
inline constexpr UINT MM_MCINOTIFY = 0x03B9;
// WM_DDE_FIRST and WM_DDE_LAST bound the DDE messages inclusively, usable as a GetMessage range.
inline constexpr UINT WM_DDE_FIRST = 0x03E0;
inline constexpr UINT WM_DDE_INITIATE = 0x03E0;
inline constexpr UINT WM_DDE_TERMINATE = 0x03E1;
inline constexpr UINT WM_DDE_ADVISE = 0x03E2;
inline constexpr UINT WM_DDE_UNADVISE = 0x03E3;
inline constexpr UINT WM_DDE_ACK = 0x03E4;
inline constexpr UINT WM_DDE_DATA = 0x03E5;
inline constexpr UINT WM_DDE_REQUEST = 0x03E6;
inline constexpr UINT WM_DDE_POKE = 0x03E7;
inline constexpr UINT WM_DDE_EXECUTE = 0x03E8;
inline constexpr UINT WM_DDE_LAST = 0x03E8;
// Class messages count up from here, so one number means different things to different classes.
// WM_USER + 0 is BM_GETCHECK, DM_GETDEFID and EM_GETSEL alike; only the receiving window procedure
// gives it meaning.
inline constexpr UINT WM_USER = 0x0400;

// WM_SYSCOMMAND codes.
inline constexpr WPARAM SC_CLOSE = 0xF060;

// --- Buttons -------------------------------------------------------------------------------------
inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;

// BN_ codes travel in the high word of WM_COMMAND's lParam, with the button's id in wParam.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_PAINT = 1;
inline constexpr WORD BN_HILITE = 2;
inline constexpr WORD BN_UNHILITE = 3;
inline constexpr WORD BN_DISABLE = 4;
inline constexpr WORD BN_DOUBLECLICKED = 5;

// --- Dialogs -------------------------------------------------------------------------------------
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
// The answers are bits a control ORs together: DLGC_WANTARROWS | DLGC_WANTCHARS gives 0x0081.
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// Same bit as DLGC_WANTALLKEYS; either name gives the same answer.
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// --- Edit controls -------------------------------------------------------------------------------
inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_GETRECT = WM_USER + 2;
inline constexpr UINT EM_LINESCROLL = WM_USER + 6;
inline constexpr UINT EM_GETMODIFY = WM_USER + 8;
inline constexpr UINT EM_SETMODIFY = WM_USER + 9;
inline constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
inline constexpr UINT EM_LINEINDEX = WM_USER + 11;
inline constexpr UINT EM_LINELENGTH = WM_USER + 17;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
inline constexpr UINT EM_GETLINE = WM_USER + 20;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;
inline constexpr UINT EM_LINEFROMCHAR = WM_USER + 25;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = WM_USER + 30;
inline constexpr UINT EM_SETREADONLY = WM_USER + 31;

// EN_ codes, like the BN_ and LBN_ codes, arrive in the high word of WM_COMMAND's lParam.
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_ERRSPACE = 0x0500;
inline constexpr WORD EN_MAXTEXT = 0x0501;
inline constexpr WORD EN_HSCROLL = 0x0601;
inline constexpr WORD EN_VSCROLL = 0x0602;

// --- List boxes ----------------------------------------------------------------------------------
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETSEL = WM_USER + 6;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETSEL = WM_USER + 8;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_GETSELCOUNT = WM_USER + 17;
inline constexpr UINT LB_GETSELITEMS = WM_USER + 18;
inline constexpr UINT LB_GETHORIZONTALEXTENT = WM_USER + 20;
inline constexpr UINT LB_SETHORIZONTALEXTENT = WM_USER + 21;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMDATA = WM_USER + 26;
inline constexpr UINT LB_SETITEMDATA = WM_USER + 27;
// Return values of list box messages: the failures are negative, so a test for less than 0 catches
// both.
inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// -2 cast to 16 bits is 0xFFFE, the form it takes in the high word of WM_COMMAND's lParam.
inline constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SELCANCEL = 3;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// --- Scroll bars (WM_VSCROLL / WM_HSCROLL codes in wParam) --------------------------------------
inline constexpr WPARAM SB_LINEUP = 0;
// The left and right codes share the values of up and down; whether the message is WM_HSCROLL or
// WM_VSCROLL gives the direction.
inline constexpr WPARAM SB_LINELEFT = 0;
inline constexpr WPARAM SB_LINEDOWN = 1;
inline constexpr WPARAM SB_LINERIGHT = 1;
inline constexpr WPARAM SB_PAGEUP = 2;
inline constexpr WPARAM SB_PAGELEFT = 2;
inline constexpr WPARAM SB_PAGEDOWN = 3;
inline constexpr WPARAM SB_PAGERIGHT = 3;
inline constexpr WPARAM SB_THUMBPOSITION = 4;
inline constexpr WPARAM SB_THUMBTRACK = 5;
inline constexpr WPARAM SB_TOP = 6;
inline constexpr WPARAM SB_BOTTOM = 7;
inline constexpr WPARAM SB_ENDSCROLL = 8;
// Hit-test codes of the scroll bars (wParam of the WM_NC... mouse messages).
inline constexpr WPARAM HTHSCROLL = 6;
inline constexpr WPARAM HTVSCROLL = 7;

// --- Virtual keys --------------------------------------------------------------------------------
inline constexpr WPARAM VK_BACK = 0x08;
inline constexpr WPARAM VK_TAB = 0x09;
// TranslateMessage turns VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK and VK_SPACE into characters; the
// other keys here make none.
inline constexpr WPARAM VK_RETURN = 0x0D;
// For these modifier keys, GetKeyState reports the state as of the last removed key message.
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_CONTROL = 0x11;
inline constexpr WPARAM VK_MENU = 0x12;  // Alt
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;
inline constexpr WPARAM VK_NEXT = 0x22;
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_INSERT = 0x2D;
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F12

// PeekMessage options.
inline constexpr UINT PM_NOREMOVE = 0x0000;
// PeekMessage tests only this bit of its options: without it the message stays queued and the key
// state is not updated.
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;
