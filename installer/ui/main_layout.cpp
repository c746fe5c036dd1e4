/*
 * Computes the main window's placement and, from it, the position of each control and each painted
 * label and lamp, all in plain integers. PlaceControl needs the placement that PlaceMainWindow
 * returned for the same input.
 */
#include "installer/ui/main_layout.h"

namespace installer::ui {

MainWindowPlacement PlaceMainWindow(const MainLayoutInput& in) {
    MainWindowPlacement p;
    const int w = in.clientWidth;
    const int h = in.clientHeight;
    const int c = in.captionHeight;
    const int m = in.menuHeight;
    // Example: with a screen width of 640, a client width of 400 and a bitmap 500 wide, the window
    // takes the bitmap's width, and left = 320 - 250 = 70.
    if (in.withBitmap && w < in.bitmapWidth) {
        p.left = in.screenWidth / 2 - in.bitmapWidth / 2;
        p.width = in.bitmapWidth;
        p.height = h + c + m + in.bitmapHeight + m;
        p.widened = true;
    } else {
        p.left = in.screenWidth / 2 - w / 2;
        p.width = w;
        p.height = h + c + m + m + (in.withBitmap ? in.bitmapHeight : 0);
    }
    p.top = 0;
    return p;
}

POINT PlaceControl(const MainLayoutInput& in, const MainWindowPlacement& placement,
                   const RECT& control) {
    POINT at;
    at.x = control.left - placement.left;
    // In a widened window the controls shift right by half the extra width, (500 - 400) / 2 = 50,
    // so they stay centred under the bitmap.
    if (placement.widened) at.x += (in.bitmapWidth - in.clientWidth) / 2;
    at.y =
        control.top + (in.withBitmap ? in.bitmapHeight : 0) - in.captionHeight - in.menuHeight - 10;
    return at;
}

MainPaintGeometry MainPaintLayout(const MainPaintInput& in) {
    MainPaintGeometry g;
    const auto x = [&](const RECT& r) { return r.left - in.window.left; };
    const auto y = [&](const RECT& r) { return r.top - in.window.top; };
    const int n = in.captionAndMenu;
    const int t = in.textHeight;
    const int left = x(in.totalBar);
    g.installingIn = {left, y(in.targetField) - n + 2};
    g.file = {left, y(in.currentFile) - n + 2};
    g.currentFile = {left, y(in.currentFileFrame) - t - n};
    g.total = {left, y(in.totalFrame) - t - n};
    const int q = y(in.currentFile) - n;
    const int fileLeft = x(in.currentFile);
    g.copying = {fileLeft + 30, q - 20};
    // Each lamp is a 17-by-17 square that ends 3 pixels above the current-file field. The copying
    // text starts 30 pixels to the right of its lamp.
    g.copyLamp = {fileLeft, q - 20, fileLeft + 17, q - 3};
    // The decompressing text ends at the field's right edge. Its lamp ends 13 pixels before the
    // text starts.
    const int r = in.currentFile.right - in.window.left - in.decompressingTextWidth;
    g.decompressing = {r, q - 20};
    g.decompressLamp = {r - 30, q - 20, r - 13, q - 3};
    return g;
}

}  // namespace installer::ui
