/*
 * Runs the consent step. RunConfigurationChanges keeps a ChangeState on its stack and passes it as
 * the dialog's init parameter, and the procedure binds it to the window on WM_INITDIALOG. Open
 * reads the mode, backup extension and file list from INSTALL.INI and fills the list box. Accept
 * then runs one modal review per listed file, passing the file's name through state.currentFile.
 * The reviews record their outcome in the same state, which decides the step's result once the
 * dialog returns.
 */
#include "installer/sysconfig/consent_dialog.h"

#include <vector>

#include "installer/resources/installer_messages.h"
#include "installer/state/dialog_state.h"
#include "installer/state/ids.h"
#include "installer/sysconfig/change_list.h"
#include "installer/sysconfig/change_script.h"
#include "installer/sysconfig/change_state.h"
#include "installer/sysconfig/review_dialog.h"
#include "platform/machine/profile_api.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

namespace installer::sysconfig {

namespace {

void AddToList(HWND dialog, const std::string& text) {
    SendDlgItemMessage(dialog, kChangeFileList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(text.c_str()));
}

// The window's binding to the state is dropped here because the state lives only as long as
// RunConfigurationChanges' frame. Later commands then find no state and are ignored.
void Finish(HWND dialog, int result) {
    EndDialog(dialog, result);
    installer::UnbindDialogState(dialog);
}

void Accept(HWND dialog, ChangeState& state) {
    // The "no changes" choice skips every review and still closes with IDOK.
    if (state.choice == kReviewChoice) {
        const auto count =
            static_cast<int>(SendDlgItemMessage(dialog, kChangeFileList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const auto length = SendDlgItemMessage(dialog, kChangeFileList, LB_GETTEXTLEN,
                                                   static_cast<WPARAM>(i), 0);
            // One extra byte holds the terminating zero. A negative length, which is a list box
            // error, is treated as an empty text.
            std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
            SendDlgItemMessage(dialog, kChangeFileList, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(text.data()));
            text.resize(text.find('\0'));
            // The reviews run in list order, and each returns before the next starts, so a single
            // currentFile is enough.
            state.currentFile = text;
            RunFileReview(dialog, state);
        }
    }
    Finish(dialog, IDOK);
    // The backups message needs mode exactly Ask and at least one written file. WithoutDialogs
    // mode and any other mode value never show it.
    if (state.choice == kReviewChoice && state.anyFileWritten && state.mode == IniChangeMode::Ask)
        resources::ShowFileMessage(state.session, dialog, kStrBackupsKept, state.backupExtension, 0,
                                   MB_OK);
}

void Open(HWND dialog, ChangeState& state) {
    state.anyFileWritten = false;
    state.scriptPath = ChangeScriptPath(state.targetDirectory);
    // Script values other than 0, 1 and 2 are kept as they are. They behave like Ask everywhere
    // except the closing message.
    state.mode = static_cast<IniChangeMode>(ChangeModeOf(state.scriptPath));
    // Closing with IDCANCEL here is not a failure: RunConfigurationChanges still returns true.
    if (state.mode == IniChangeMode::Nothing) {
        Finish(dialog, IDCANCEL);
        return;
    }
    state.backupExtension = BackupExtensionOf(state.scriptPath);
    for (const std::string& file : ChangedFiles(state.scriptPath)) AddToList(dialog, file);
    CheckRadioButton(dialog, kReviewChoice, kNoChangesChoice, kReviewChoice);
    state.choice = kReviewChoice;
    // In this mode the reviews run from within WM_INITDIALOG, and the dialog ends there.
    if (state.mode == IniChangeMode::WithoutDialogs) Accept(dialog, state);
}

}  // namespace

bool RunConfigurationChanges(const installer::InstallSession& session, HWND owner,
                             const std::string& targetDirectory) {
    ChangeState state(session);
    state.targetDirectory = targetDirectory;
    const int result =
        DialogBoxParam(session.instance, session.dialogTemplateNames.AskForIniChange.c_str(), owner,
                       DLGASKFORINICHGPROC, installer::DialogStateParam(state));
    // -1 is DialogBoxParam's failure result. Cancel and "no changes" both count as success.
    return result != -1 && !state.anyReviewFailed;
}

}  // namespace installer::sysconfig

BOOL DLGASKFORINICHGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace installer::sysconfig;
    switch (message) {
        case WM_INITDIALOG:
            Open(dialog, *installer::BindDialogState<ChangeState>(dialog, lParam));
            return TRUE;
        case WM_COMMAND: {
            ChangeState* state = installer::DialogState<ChangeState>(dialog);
            if (!state) return FALSE;
            // The whole wParam is compared. For a button click the notification code in its high
            // word is BN_CLICKED, which is zero; any other notification falls to default.
            switch (wParam) {
                case IDOK:
                    Accept(dialog, *state);
                    return TRUE;
                case IDCANCEL:
                    Finish(dialog, IDCANCEL);
                    return TRUE;
                case installer::kReviewChoice:
                case installer::kNoChangesChoice:
                    CheckRadioButton(dialog, installer::kReviewChoice, installer::kNoChangesChoice,
                                     static_cast<int>(wParam));
                    // The choice is kept in the state as it changes, so Accept never reads the
                    // buttons.
                    state->choice = static_cast<int>(wParam);
                    return TRUE;
                default:
                    return FALSE;
            }
        }
        default:
            return FALSE;
    }
}
