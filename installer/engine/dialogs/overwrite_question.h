// The question before a file is replaced: a modal dialog with the existing and the new file, each
// with its size, date and time, and four answers (Yes, Overwrite all, No, Cancel).
#pragma once

#include <string>

#include "installer/engine/run_view.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer {

// Asks whether `existingPath` is replaced by `newPath`; an archive member is described by
// `member`. "Overwrite all" switches AskForOverwrite off for the rest of the program run; Cancel
// sets StopRequested and keeps the file.
OverwriteAnswer AskOverwrite(const std::string& existingPath, const std::string& newPath,
                             HWND owner, OverwriteSubject subject, MemberFacts member = {});

// The question as the copy and the archive reader ask it during a run: the copy lamp goes off
// while it is up (InstallRunning is cleared and restored), the main dialog repaints first.
OverwriteAnswer AskOverwriteDuringRun(HWND mainDialog, const std::string& existingPath,
                                      const std::string& newPath, OverwriteSubject subject,
                                      MemberFacts member = {});

// The dialog procedure of OVDLG and OVDLG_ALT.
BOOL DLGOVERWRITEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace installer
