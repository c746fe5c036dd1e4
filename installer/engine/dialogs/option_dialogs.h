// The two option dialogs: the options dialog (one check box and one detail button per option)
// and the detail dialog (the option's lines in a multiple-selection list), with the formulas
// that fit the options dialog to the options shown.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer {

// Runs the options dialog modally over `owner` (the main dialog's Options button).
void RunOptionsDialog(HWND owner);

BOOL DLGOPTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGOPTPROC1(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The fitted height of the options dialog (screen coordinates): from its top edge to the bottom
// of the last check box shown, plus twice that box's height.
int FittedOptionsHeight(const RECT& dialog, const RECT& lastCheckBox);

// Ok and Cancel on one line near the bottom of a client area of `clientWidth` x `clientHeight`.
struct OptionButtonPlacement {
    int y = 0;
    int okX = 0;
    int cancelX = 0;
};
OptionButtonPlacement PlaceOptionButtons(int clientWidth, int clientHeight, int buttonWidth,
                                         int buttonHeight, int frameHeight);

}  // namespace installer
