// The one place that builds an install run from the main dialog: the main dialog as the run's
// view, its run state, and the completion steps that the other parts of the installer bring. Ok
// starts the run here, and Options opens the options dialog.
#include "installer/engine/dialogs/option_dialogs.h"
#include "installer/engine/install_run.h"
#include "installer/progman/group_step.h"
#include "installer/state/program.h"
#include "installer/sysconfig/consent_dialog.h"
#include "installer/ui/follow_up_program.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/main_dialog_view.h"

namespace {

// The completion steps: the follow-up programs, the consent dialog and the group step.
installer::CompletionSteps BuildCompletionSteps(MainDialog& dialog) {
    installer::CompletionSteps steps;
    steps.startFollowUpProgram = [&dialog](int phase) { StartFollowUpProgram(dialog, phase); };
    steps.runConsentDialog = [&dialog](const std::string& target) {
        return installer::sysconfig::RunConfigurationChanges(dialog.HWindow, target);
    };
    steps.runGroupStep = [&dialog](int entry) {
        const installer::progman::GroupSettings group{
            SetupScript.GruppenName, SetupScript.GruppenDateien, SetupScript.Namen,
            SetupScript.IcoPos,      SetupScript.WorkingDir,     SetupScript.IcoName,
            SetupScript.IcoPath};
        return installer::progman::RunGroupStep(dialog.HWindow, {dialog.DdeServer, dialog.DdeState},
                                                dialog.TargetDirectory, group, entry);
    };
    return steps;
}

}  // namespace

void StartInstallRun(MainDialog& dialog) {
    MainDialogView view(dialog);
    installer::RunContext run{view, dialog, BuildCompletionSteps(dialog)};
    installer::InstallRun(run);
}

void OpenOptionsDialog(MainDialog& dialog) {
    installer::RunOptionsDialog(dialog.HWindow);
}
