// The one place that builds an install run from the main dialog: the main dialog as the run's
// view, its session, and the completion steps that the other parts of the installer bring. Ok
// starts the run here, and Options opens the options dialog.
#include "installer/engine/dialogs/option_dialogs.h"
#include "installer/engine/install_run.h"
#include "installer/progman/group_step.h"
#include "installer/state/install_session.h"
#include "installer/sysconfig/consent_dialog.h"
#include "installer/ui/follow_up_program.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/main_dialog_view.h"

namespace installer::ui {

namespace {

// The completion steps: the follow-up programs, the consent dialog and the group step.
engine::CompletionSteps BuildCompletionSteps(MainDialog& dialog) {
    engine::CompletionSteps steps;
    steps.startFollowUpProgram = [&dialog](int phase) { StartFollowUpProgram(dialog, phase); };
    steps.runConsentDialog = [&dialog](const std::string& target) {
        return sysconfig::RunConfigurationChanges(dialog.Session(), dialog.HWindow, target);
    };
    steps.runGroupStep = [&dialog](int entry) {
        const InstallSession& session = dialog.Session();
        return progman::RunGroupStep(session, dialog.HWindow, {dialog.DdeServer, dialog.DdeState},
                                     session.run.TargetDirectory,
                                     progman::GroupSettingsOf(session.Script()), entry);
    };
    return steps;
}

}  // namespace

void StartInstallRun(MainDialog& dialog) {
    if (dialog.Session().plan) {
        StartPlannedRun(dialog);
        return;
    }
    MainDialogView view(dialog);
    InstallSession& session = dialog.Session();
    engine::RunContext run{view, session, session.run, BuildCompletionSteps(dialog)};
    engine::InstallRun(run);
}

void OpenOptionsDialog(MainDialog& dialog) {
    engine::dialogs::RunOptionsDialog(dialog.Session(), dialog.HWindow);
}

}  // namespace installer::ui
