// The state of one configuration-change step, shared by the consent dialog and the review
// dialogs it runs. It lives on the stack of RunConfigurationChanges and goes with the step.
#pragma once

#include <string>

#include "installer/state/ids.h"
#include "platform/base/win_types.h"

namespace installer::sysconfig {

struct ChangeState {
    short mode = 0;               // AskForIniChange: 0 nothing, 1 ask, 2 without dialogs
    std::string backupExtension;  // at most 3 characters
    WORD iniCount = 0;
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
