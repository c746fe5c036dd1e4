// The machine's display as a person sees it: the desktop, then every visible top-level window in
// z-order (the order they were made), each copied from its own raster surface with its frame.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace gdi {
class RasterSurface;
}

namespace frontend {

// Draws the display onto `screen` (the display's size).
void ComposeScreen(gdi::RasterSurface& screen);

}  // namespace frontend
