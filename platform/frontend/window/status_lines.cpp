/*
 * Builds the floppy-disk status text from the current machine and paints two status lines into a
 * strip at the bottom of a frame.
 */
#include "platform/frontend/window/status_lines.h"

#include "platform/base/codepage.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/text_metrics.h"
#include "platform/machine/machine.h"

namespace frontend {

namespace {

constexpr int kLineHeight = 16;  // the System font's
constexpr int kInset = 4;

}  // namespace

std::string DiskInDrive() {
    const platform::Machine& machine = platform::CurrentMachine();
    // With no floppy drive or no disks the text is empty.
    if (!machine.floppyDrive || machine.DiskCount() == 0) return {};
    // The drive letter alone; for example, 'A' becomes "A: disk 2 of 3" when the second of three
    // disks is in.
    std::string text(1, machine.floppyDrive);
    if (machine.insertedDisk > 0)
        return text + ": disk " + std::to_string(machine.insertedDisk) + " of " +
               std::to_string(machine.DiskCount());
    return text + ": no disk";
}

std::string DiskLine() {
    const std::string disk = DiskInDrive();
    if (disk.empty()) return {};
    const platform::Machine& machine = platform::CurrentMachine();
    // With no disk inserted, the hint offers only inserting the first one.
    if (machine.insertedDisk == 0) return disk + " \xE2\x80\x94 Ctrl+F4: insert disk 1";
    return disk + " \xE2\x80\x94 Ctrl+F4: next disk, Ctrl+F3: take the disk out";
}

void DrawStatusLines(gdi::RasterSurface& frame, int top, const std::string& first,
                     const std::string& second) {
    const RECT strip{0, top, frame.Width(), frame.Height()};
    frame.FillRect(strip, GetSysColor(COLOR_BTNFACE));
    // A one-pixel frame-coloured line tops the strip, and text starts at y = 1, just below it.
    frame.FillRect(RECT{0, top, frame.Width(), top + 1}, GetSysColor(COLOR_WINDOWFRAME));
    // The DC's origin is the strip's top-left corner, so text coordinates are relative to the
    // strip.
    const HDC dc = gdi::CreateSurfaceDC(frame, POINT{0, top}, strip);
    if (IsNull(dc)) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int y = 1;
    for (const std::string* line : {&first, &second}) {
        // Lines arrive as UTF-8 and are converted before TextOut.
        const std::string ansi = codepage::Utf8ToAnsi(*line);
        TextOut(dc, kInset, y, ansi.c_str(), static_cast<int>(ansi.size()));
        // The lines are 15 pixels apart, at y = 1 and y = 16, so each overlaps the next by one
        // pixel.
        y += kLineHeight - 1;
    }
    DeleteDC(dc);
}

}  // namespace frontend
