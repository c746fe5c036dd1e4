// GetDeviceCaps: the virtual display, or the printer page a device context was made for.
#include "platform/gdi/device_context.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"

namespace {

constexpr int kMillimetresPerInchTimes10 = 254;

int Millimetres(int pixels, int dotsPerInch) {
    return pixels * kMillimetresPerInchTimes10 / (dotsPerInch * 10);
}

}  // namespace

BOOL gdi::SetPrinterPage(HDC hdc, SIZE page, int dotsPerInch) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || page.cx <= 0 || page.cy <= 0 || dotsPerInch <= 0) return FALSE;
    dc->printer = true;
    dc->page = page;
    dc->dotsPerInch = dotsPerInch;
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    const gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc) return 0;
    const bool printer = dc->printer;
    const int width = printer ? dc->page.cx : gdi::kScreenWidth;
    const int height = printer ? dc->page.cy : gdi::kScreenHeight;
    switch (index) {
        case DRIVERVERSION:
            return 0x030A;
        case TECHNOLOGY:
            return printer ? DT_RASPRINTER : DT_RASDISPLAY;
        case HORZSIZE:
            return Millimetres(width, dc->dotsPerInch);
        case VERTSIZE:
            return Millimetres(height, dc->dotsPerInch);
        case HORZRES:
            return width;
        case VERTRES:
            return height;
        case BITSPIXEL:
            return printer ? 1 : 8;
        case PLANES:
            return 1;
        case NUMBRUSHES:
        case NUMPENS:
            return printer ? 2 : 20;
        case NUMFONTS:
            return 1;
        case NUMCOLORS:
            return printer ? 2 : 20;
        case RASTERCAPS:
            return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | (printer ? 0 : RC_PALETTE);
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dc->dotsPerInch;
        case SIZEPALETTE:
            return printer ? 0 : 256;
        case NUMRESERVED:
            return printer ? 0 : 20;
        case COLORRES:
            return printer ? 0 : 18;
        default:
            return 0;
    }
}
