// The lines the host window shows below the machine's display, for the person at it: the disk in
// the drive with the keys that change it, and the last thing the frontend has to tell (where a
// print job's PDF went).
#pragma once

#include <string>

namespace gdi {
class RasterSurface;
}

namespace frontend {

// Pixels (of the display's) that the lines take below the display.
inline constexpr int kStatusLinesHeight = 32;

// "A: disk 1 of 3" or "A: no disk"; empty for a machine without a floppy disk set. UTF-8.
std::string DiskInDrive();
// The disk in the drive with the disk keys, e.g. "A: disk 1 of 3 — Ctrl+F4: next disk, Ctrl+F3:
// take the disk out"; empty without a disk set. UTF-8.
std::string DiskLine();

// Draws the lines (UTF-8) into `frame` from row `top` on, over its whole width.
void DrawStatusLines(gdi::RasterSurface& frame, int top, const std::string& first,
                     const std::string& second);

}  // namespace frontend
