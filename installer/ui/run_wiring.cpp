// The one place that builds an install run from the main dialog: its window and session, the
// services of the main dialog that the run calls (video, reset of its own fields, closing), and
// the completion steps that the other parts of the installer bring. Ok starts the run here, and
// Options opens the options dialog.
#include "installer/engine/install_run.h"
#include "installer/engine/option_dialogs.h"
#include "installer/progman/group_step.h"
#include "installer/state/install_session.h"
#include "installer/sysconfig/consent_dialog.h"
#include "installer/ui/follow_up_program.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/presentation/presentation.h"
#include "platform/user/dialog.h"
#include "platform/user/paint.h"

namespace {

// The completion steps: the follow-up programs, the consent dialog and the group step.
installer::CompletionSteps BuildCompletionSteps(MainDialog& dialog) {
    installer::CompletionSteps steps;
    steps.startFollowUpProgram = [&dialog](int phase) { StartFollowUpProgram(dialog, phase); };
    steps.runConsentDialog = [&dialog](const std::string& target) {
        return sysconfig::RunConfigurationChanges(dialog.Session(), dialog.HWindow, target);
    };
    steps.runGroupStep = [&dialog](int entry) {
        const installer::InstallSession& session = dialog.Session();
        const SetupScriptRecord& s = session.Script();
        const progman::GroupSettings group{s.GruppenName, s.GruppenDateien, s.Namen,  s.IcoPos,
                                           s.WorkingDir,  s.IcoName,        s.IcoPath};
        return progman::RunGroupStep(session, dialog.HWindow, {dialog.DdeServer, dialog.DdeState},
                                     session.run.TargetDirectory, group, entry);
    };
    return steps;
}

}  // namespace

void StartInstallRun(MainDialog& dialog) {
    installer::InstallSession& session = dialog.Session();
    installer::RunContext run{
        dialog.HWindow, session, session.run, BuildCompletionSteps(dialog), {}, {}, {}, {}, {}};
    run.playVideo = [&dialog, &session] {
        OpenVideo(session, dialog.HWindow, session.run.InstallerDirectory.c_str());
        PlayVideo(session.video, dialog.HWindow, TRUE);
    };
    run.resetDialogFields = [&dialog] {
        dialog.BlinkPhase = FALSE;
        dialog.DdeServer = 0;
    };
    run.closeMainDialog = [&dialog] { dialog.CloseWindow(IDOK); };
    run.invalidateLamps = [&dialog, &session] {
        InvalidateRect(dialog.HWindow, &session.copyLampRect, FALSE);
        InvalidateRect(dialog.HWindow, &session.decompressLampRect, FALSE);
    };
    run.moveDecompressLamp = [&dialog, &session] {
        InvalidateRect(dialog.HWindow, &session.decompressLampRect, FALSE);
    };
    installer::InstallRun(run);
}

void OpenOptionsDialog(MainDialog& dialog) {
    installer::RunOptionsDialog(dialog.Session(), dialog.HWindow);
}
