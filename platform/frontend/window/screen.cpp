/*
 * Paints the desktop colour over the whole display, then copies each visible top-level window's
 * surface in list order, so later windows cover earlier ones.
 */
#include "platform/frontend/window/screen.h"

#include <algorithm>

#include "platform/gdi/display.h"
#include "platform/gdi/raster_surface.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

namespace frontend {

void ComposeScreen(gdi::RasterSurface& screen) {
    screen.FillRect(RECT{0, 0, screen.Width(), screen.Height()}, GetSysColor(COLOR_BACKGROUND));
    for (HWND hwnd : platform::CurrentTask().topLevel) {
        const platform::Window* w = platform::LookUpWindow(hwnd);
        if (!w || !w->surface || !IsWindowVisible(hwnd)) continue;
        const gdi::RasterSurface& from = *w->surface;
        // Columns are clipped to the display: with rect.left = -10, copying starts at column 10 of
        // the window's surface.
        const int left = std::max(0, -w->rect.left);
        const int right = std::min(from.Width(), screen.Width() - w->rect.left);
        if (left >= right) continue;
        // Rows are clipped the same way, top and bottom.
        for (int y = std::max(0, -w->rect.top);
             y < from.Height() && y + w->rect.top < screen.Height(); ++y)
            std::copy(from.Row(y) + left, from.Row(y) + right,
                      screen.Row(y + w->rect.top) + w->rect.left + left);
    }
}

}  // namespace frontend
