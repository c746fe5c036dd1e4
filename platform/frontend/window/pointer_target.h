// What the pointer is over on the display: which top-level window, which part of it (caption,
// system-menu box, menu bar, client area, a scroll bar) and, in the client area, the innermost
// visible child window with the point in its client coordinates (or the one whose scroll bar it
// is).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace frontend {

enum class WindowPart { kNone, kFrame, kCaption, kSystemMenuBox, kMenuBar, kClient, kScrollBar };

struct PointerTarget {
    HWND topLevel{};  // null over the desktop
    WindowPart part = WindowPart::kNone;
    HWND window{};       // kClient: the window under the point (topLevel or a descendant)
    POINT client;        // kClient: the point in `window`'s client coordinates
    int menuItem = -1;   // kMenuBar: the index of the bar item, or -1 between items
    int scrollBar = -1;  // kScrollBar: SB_VERT or SB_HORZ of `window`
};

PointerTarget FindPointerTarget(POINT screen);

}  // namespace frontend
