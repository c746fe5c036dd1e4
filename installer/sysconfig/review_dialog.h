// The review of one file of the change list (MK_INICHG): a backup copy, the change lines applied
// (CONFIG.SYS and AUTOEXEC.BAT in memory, an INI file on disk through the profile calls), the
// changed text above the unchanged one, OK to write the upper box's text, Skip to leave the file
// as it was.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

// The review dialog's procedure; its init parameter is the review of the file (made by
// RunFileReview).
BOOL DLGMKINICHGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

namespace installer::sysconfig {

struct ChangeState;

// The most characters the upper box gives back on OK; a longer text is never written cut.
inline constexpr int kReviewTextMax = 61439;

// Runs the review dialog for state.currentFile, modally, owned by `owner`.
void RunFileReview(HWND owner, ChangeState& state);

}  // namespace installer::sysconfig
