// Icons as resources of a module: 32 x 32 pictures in RGB colours with transparent pixels, which a
// program finds by name (LoadIcon), gives to a window class (WNDCLASS::hIcon) and draws
// (DrawIcon). Our programs carry their icons as data and announce them with their module, as they
// announce their strings and dialog templates.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

// The size of every icon, as the display reports it (SM_CXICON, SM_CYICON).
inline constexpr int kIconWidth = 32;
inline constexpr int kIconHeight = 32;
// A pixel of an icon that lets what lies below show through.
inline constexpr COLORREF kIconTransparent = 0xFF000000;

// Adds the icon `name` (case-insensitive) to the resources of `module`: kIconWidth x kIconHeight
// pixels, row by row from the top, each an RGB colour or kIconTransparent. An icon of a name the
// module already has is replaced and keeps its handle. False (nothing added) for an unknown
// module, an empty name or a picture of another size.
bool AddModuleIcon(HINSTANCE module, std::string_view name, std::vector<COLORREF> pixels);

// The icon `name` of the module; null when the module has no icon of that name.
HICON LoadIcon(HINSTANCE instance, const char* name);

// Draws the icon with its top-left corner at (x, y): every pixel but the transparent ones, inside
// the device context's clip. FALSE for an unknown icon or device context.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
