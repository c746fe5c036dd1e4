// The question before a file is replaced: a modal dialog with the existing and the new file, each
// with its size, date and time, and four answers (Yes, Overwrite all, No, Cancel).
#pragma once

#include <string>

#include "installer/engine/run_view.h"
#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::engine::dialogs {

// Asks whether `existingPath` is replaced by `newPath`; an archive member is described by
// `member`. "Overwrite all" sets the session's overwriteAll (no later file of the run is asked
// about); Cancel sets StopRequested and keeps the file.
OverwriteAnswer AskOverwrite(InstallSession& session, const std::string& existingPath,
                             const std::string& newPath, HWND owner, OverwriteSubject subject,
                             MemberFacts member = {});

// The question as the copy and the archive reader ask it during a run: the copy lamp goes off
// while it is up (InstallRunning is cleared and restored), the main dialog repaints first.
OverwriteAnswer AskOverwriteDuringRun(InstallSession& session, HWND mainDialog,
                                      const std::string& existingPath, const std::string& newPath,
                                      OverwriteSubject subject, MemberFacts member = {});

// The dialog procedure of OVDLG and OVDLG_ALT; its init parameter is the question asked.
BOOL DLGOVERWRITEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace installer::engine::dialogs
