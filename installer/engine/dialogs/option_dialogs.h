// The two option dialogs: the options dialog (one check box and one detail button per option)
// and the detail dialog (the option's lines in a multiple-selection list), with the formulas
// that fit the options dialog to the options shown.
#pragma once

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::engine::dialogs {

// Runs the options dialog modally over `owner` (the main dialog's Options button) on the
// session's option choice.
void RunOptionsDialog(InstallSession& session, HWND owner);

// The options dialog's procedure; its init parameter is the session.
BOOL DLGOPTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The detail dialog's procedure; its init parameter is the request of the options dialog that
// opened it.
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

}  // namespace installer::engine::dialogs
