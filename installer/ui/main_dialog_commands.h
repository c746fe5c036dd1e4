// What the main dialog's buttons and menus start. The main dialog routes its commands here; the
// install run, the options dialog, the file viewer, printing and help each fill their entry.
#pragma once

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::ui {

class MainDialog;

// Ok (control 1): the install run, or its plan when the session only plans.
void StartInstallRun(MainDialog& dialog);
// The plan of the install run: printed on standard output, and the program ends.
void StartPlannedRun(MainDialog& dialog);
// Options (control 104): the options dialog over the main dialog.
void OpenOptionsDialog(MainDialog& dialog);
// Help (control 998).
void OpenHelp(MainDialog& dialog);
// Display item `item` (from 0) of the display menu, print item `item` of the print menu.
void ShowMenuFile(MainDialog& dialog, int item);
void PrintMenuFile(MainDialog& dialog, int item);
// WM_DDE_ACK and WM_DDE_TERMINATE to the main dialog (the Program Manager conversation).
void HandleDdeMessage(MainDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Tells the help program to quit (the close check, when the help window was opened).
void QuitHelp(const InstallSession& session);

}  // namespace installer::ui
