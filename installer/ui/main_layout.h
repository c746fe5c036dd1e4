// Where the main dialog's window, controls, labels and lamps go: the formulas in plain numbers,
// so that they can be checked without a window.
#pragma once

#include "platform/base/win_types.h"

namespace installer::ui {

struct MainLayoutInput {
    int screenWidth = 0;    // SM_CXSCREEN
    int clientWidth = 0;    // w: the dialog's client size now
    int clientHeight = 0;   // h
    int captionHeight = 0;  // c: SM_CYCAPTION
    int menuHeight = 0;     // m: SM_CYMENU with a menu bar, else 0
    int bitmapWidth = 0;    // bw
    int bitmapHeight = 0;   // bh
    bool withBitmap = false;
};

struct MainWindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool widened = false;  // the bitmap is wider than the dialog: the dialog takes its width
};

// The dialog stands at the top of the screen, centred; with a bitmap it grows by the bitmap's
// height (the menu height counts twice, as the layout always did).
MainWindowPlacement PlaceMainWindow(const MainLayoutInput& in);

// The new position, in the dialog's client coordinates, of a control whose window rectangle on
// the screen (after the window was placed) is `control`.
POINT PlaceControl(const MainLayoutInput& in, const MainWindowPlacement& placement,
                   const RECT& control);

// The painted labels and lamps. Rectangles are window rectangles on the screen.
struct MainPaintInput {
    RECT window;
    RECT totalBar;                   // 103
    RECT targetField;                // 105
    RECT currentFile;                // 666
    RECT currentFileFrame;           // 110
    RECT totalFrame;                 // 108
    int captionAndMenu = 0;          // n = SM_CYCAPTION, + SM_CYMENU with a menu bar
    int textHeight = 0;              // t
    int decompressingTextWidth = 0;  // width of kStrDecompressing
};

struct MainPaintGeometry {
    POINT installingIn;   // kStrInstallingIn
    POINT file;           // kStrFileLabel
    POINT currentFile;    // kStrCurrentFile
    POINT total;          // kStrTotal
    POINT copying;        // kStrCopying
    POINT decompressing;  // kStrDecompressing
    RECT copyLamp;
    RECT decompressLamp;
};

MainPaintGeometry MainPaintLayout(const MainPaintInput& in);

}  // namespace installer::ui
