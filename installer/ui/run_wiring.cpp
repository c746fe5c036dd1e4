// The one place that builds an install run from the main dialog: its window and run state, the
// services of the main dialog that the run calls (video, reset of its own fields, closing), and
// the completion steps that the other parts of the installer bring. Ok starts the run here, and
// Options opens the options dialog.
#include "installer/engine/install_run.h"
#include "installer/engine/option_dialogs.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/presentation/presentation.h"
#include "platform/user/dialog.h"
#include "platform/user/paint.h"

namespace {

// The completion steps. Each stays empty until the part that brings it is built: the follow-up
// programs and the consent dialog (startFollowUpProgram, runConsentDialog) and the Program
// Manager group step (runGroupStep).
installer::CompletionSteps BuildCompletionSteps(MainDialog&) {
    return installer::CompletionSteps{};
}

}  // namespace

void StartInstallRun(MainDialog& dialog) {
    installer::RunContext run{
        dialog.HWindow, dialog, BuildCompletionSteps(dialog), {}, {}, {}, {}, {}};
    run.playVideo = [&dialog] {
        OpenVideo(dialog.HWindow, dialog.InstallerDirectory.c_str());
        PlayVideo(dialog.HWindow, TRUE);
    };
    run.resetDialogFields = [&dialog] {
        dialog.BlinkPhase = FALSE;
        dialog.DdeServer = 0;
    };
    run.closeMainDialog = [&dialog] { dialog.CloseWindow(IDOK); };
    run.invalidateLamps = [&dialog] {
        InvalidateRect(dialog.HWindow, &CopyLampRect, FALSE);
        InvalidateRect(dialog.HWindow, &DecompressLampRect, FALSE);
    };
    run.moveDecompressLamp = [&dialog] {
        InvalidateRect(dialog.HWindow, &DecompressLampRect, FALSE);
    };
    installer::InstallRun(run);
}

void OpenOptionsDialog(MainDialog& dialog) {
    installer::RunOptionsDialog(dialog.HWindow);
}
