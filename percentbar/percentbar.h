// TAMBRIL, the percent-bar library: the window class SH_PERCENTBAR, a horizontal bar that shows a
// value from 0 to 100 as a filled part and as its number with a percent sign in the middle. The
// class is registered, global to every module, when the library is loaded. The exports and their
// ordinals are listed in exports.md.
//
// Messages of a bar:
//   PBM_SETPERCENT   value <- wParam, 100 when wParam is above 100; repaints the bar  -> 0
//   PBM_GETPERCENT   -> the value
//   WM_GETTEXT    the value as "42%" into lParam, at most wParam characters with the zero
//                 -> characters written without the zero
//   WM_GETTEXTLENGTH -> length of that text
//   WM_SETTEXT    ignored: the bar keeps no text of its own                           -> 0
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/messages.h"

#define TAMBRIL_EXPORT extern "C" __attribute__((visibility("default")))

// The bar's own messages, the first two of the range a window class may give meanings of its own.
inline constexpr UINT PBM_SETPERCENT = WM_USER;
inline constexpr UINT PBM_GETPERCENT = WM_USER + 1;

// Ordinal 1: the window procedure of SH_PERCENTBAR.
TAMBRIL_EXPORT LRESULT PERCENTBARPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Ordinal 2: the library's exit procedure; nothing to do, reports success.
TAMBRIL_EXPORT int WEP(int exitType);
// Ordinal 3: 0x0100. Programs call it so that importing it binds the library.
TAMBRIL_EXPORT WORD PERCENTBARGETVERSION();
// Ordinal 4: copies the class name (the library's string kClassNameString) into `buffer`, at most
// `size` characters with the zero; returns the number of characters copied.
TAMBRIL_EXPORT WORD PERCENTBARGETCLASSNAME(char* buffer, WORD size);

// Not an export of the ordinal table: how a host loader learns whether the load-time initialiser
// succeeded (a shared object's initialiser cannot refuse the load itself). Nonzero on success.
TAMBRIL_EXPORT int KitLibraryInitialized();
