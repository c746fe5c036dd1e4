/*
 * Builds the insert-disk text from kStrInsertDisk with the disk number and drive letter, shows it
 * with OK and Cancel, and maps OK to Inserted and every other result to Cancelled.
 */
#include "installer/engine/dialogs/disk_prompt.h"

#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace installer::engine::dialogs {

DiskPromptAnswer PromptForDisk(const InstallSession& session, HWND owner, unsigned disk,
                               char driveLetter) {
    const std::string text =
        FormatInstallerString(session, kStrInsertDisk, 99, static_cast<int>(disk), driveLetter);
    return ShowScriptMessage(session, owner, text, MB_ICONEXCLAMATION,
                             MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK
               ? DiskPromptAnswer::Inserted
               : DiskPromptAnswer::Cancelled;
}

}  // namespace installer::engine::dialogs
