// Where the parts of a window's scroll bar lie (arrows, track, thumb), in window coordinates: the
// frame draws the bar from these places and the mouse finds with them which part it is over.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace platform {

enum class ScrollBarPart { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

struct ScrollBarPlace {
    RECT rect;  // the whole bar; empty when the window has no such bar
    bool vertical = true;
    RECT lineUp;    // the arrow at the top (left)
    RECT lineDown;  // the arrow at the bottom (right)
    RECT thumb;     // empty when the range is empty or the bar too short for a thumb
};

// The bar SB_VERT or SB_HORZ of a window.
ScrollBarPlace ScrollBarPlaceOf(HWND hwnd, int bar);
// Which part of the bar holds a point in window coordinates.
ScrollBarPart ScrollBarPartAt(const ScrollBarPlace& place, POINT inWindow);
// The position the bar stands for when the thumb's leading edge is `along` pixels from the bar's
// start (clamped to the range).
int ScrollPosForThumbAt(HWND hwnd, int bar, int along);
// The bar (SB_VERT, SB_HORZ) of the window that holds a point in window coordinates, or -1.
int ScrollBarAt(HWND hwnd, POINT inWindow);

}  // namespace platform
