// The configuration-change step after a complete installation: the consent dialog
// (ASKFORCHGINI) lists the files the change script changes and, on OK with "review", runs the
// review dialog (MK_INICHG) for each of them in turn.
#pragma once

#include <string>

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

// The consent dialog's procedure; its init parameter is the step's sysconfig::ChangeState.
BOOL DLGASKFORINICHGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

namespace installer::sysconfig {

// Runs the whole step modally, owned by `owner`, for the installation in `targetDirectory`.
// Returns when every review is over; false when the dialog could not be made or a review
// failed (after its message), so that a file was not changed as the script asks.
bool RunConfigurationChanges(const installer::InstallSession& session, HWND owner,
                             const std::string& targetDirectory);

}  // namespace installer::sysconfig
