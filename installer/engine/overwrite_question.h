// The question before a file is replaced: a modal dialog with the existing and the new file, each
// with its size, date and time, and four answers (Yes, Overwrite all, No, Cancel).
#pragma once

#include <cstdint>
#include <string>

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer {

// The new file's facts in mode 1 (an archive member about to be written).
struct MemberFacts {
    std::uint32_t size = 0;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
};

// 1 writes the new file, 0 keeps the existing one. Mode 0: the new file is a file on the disk;
// mode 1: it is the member described by `member`. "Overwrite all" sets the session's
// overwriteAll (no later file of the run is asked about); Cancel sets StopRequested.
int AskOverwrite(InstallSession& session, const std::string& existingPath,
                 const std::string& newPath, HWND owner, int mode, MemberFacts member = {});

// The question as the copy and the archive reader ask it during a run: the copy lamp goes off
// while it is up (InstallRunning is cleared and restored), the main dialog repaints first.
int AskOverwriteDuringRun(InstallSession& session, HWND mainDialog, const std::string& existingPath,
                          const std::string& newPath, int mode, MemberFacts member = {});

// The dialog procedure of OVDLG and OVDLG_ALT; its init parameter is the question asked.
BOOL DLGOVERWRITEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace installer
