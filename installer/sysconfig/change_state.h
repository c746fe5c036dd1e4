// The state of one configuration-change step, shared by the consent dialog and the review
// dialogs it runs. It lives on the stack of RunConfigurationChanges and goes with the step; the
// dialogs find it through their window (installer/state/dialog_state.h).
#pragma once

#include <string>

#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/base/win_types.h"

namespace installer::sysconfig {

// The script's AskForIniChange: what the step does with the changes it lists. Any other value
// asks as Ask does, without the closing word about the backups.
enum class IniChangeMode : short {
    Nothing = 0,         // no changes: the step ends at once
    Ask = 1,             // the consent dialog asks, and each file is reviewed
    WithoutDialogs = 2,  // every change is made as if the dialogs had been accepted
};

struct ChangeState {
    explicit ChangeState(const installer::InstallSession& runSession) : session(runSession) {}
    const installer::InstallSession& session;  // the run's language, template names and script
    IniChangeMode mode = IniChangeMode::Nothing;
    std::string backupExtension;  // at most 3 characters
    int choice = kReviewChoice;
    bool anyFileWritten = false;  // a review wrote its file on OK
    // A review failed (its message shown) or could not make the changes: the file has not been
    // changed as the script asks, and the installation is not complete.
    bool anyReviewFailed = false;
    std::string currentFile;      // the list text of the file under review
    std::string targetDirectory;  // the installation's target directory
    std::string scriptPath;       // INSTALL.INI in the target directory
};

}  // namespace installer::sysconfig
