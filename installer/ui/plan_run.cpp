// The one place that builds the plan of an install run: the run of the engine with the plan's
// view and effects, which write nothing, and completion steps that record what the configuration
// changes, the group step and the follow-up programs would do, each from the same values the real
// steps use. The plan is printed, and the main dialog closes.
#include <algorithm>
#include <iostream>

#include "installer/engine/install_run.h"
#include "installer/engine/plan_effects.h"
#include "installer/engine/plan_report.h"
#include "installer/engine/plan_view.h"
#include "installer/progman/group_step.h"
#include "installer/script/script_values.h"
#include "installer/state/install_session.h"
#include "installer/sysconfig/change_list.h"
#include "installer/sysconfig/change_script.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/main_dialog_view.h"
#include "installer/ui/script_files.h"
#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/find.h"
#include "platform/machine/windows_info.h"

namespace {

namespace engine = installer::engine;

std::string WindowsDirectory() {
    char buffer[144] = {};
    GetWindowsDirectory(buffer, sizeof buffer);
    return buffer;
}

// The configuration changes the step would make, read from the setup script the run reads them
// from (its copy in the target; for a plan, disk 1's).
void PlanChanges(engine::InstallPlan& plan, const std::string& script, const std::string& target) {
    plan.changeMode = installer::sysconfig::ChangeModeOf(script);
    if (plan.changeMode == 0) return;
    for (const std::string& file : installer::sysconfig::ChangedFiles(script)) {
        engine::PlannedChange change{
            file, installer::sysconfig::ReviewedFilePath(file, WindowsDirectory(), target), {}};
        for (const std::string& line : installer::sysconfig::ChangeLinesOf(script, file))
            if (!line.empty()) change.lines.push_back(line);
        plan.changes.push_back(std::move(change));
    }
}

// The group item of entry `entry`, when its program file will be there: planned, or on the
// machine already.
void PlanGroupItem(engine::InstallPlan& plan, const installer::InstallSession& session, int entry) {
    const installer::progman::GroupSettings settings =
        installer::progman::GroupSettingsOf(session.Script());
    plan.groupName = settings.name;
    const installer::progman::GroupItem item =
        installer::progman::GroupItemFor(settings, entry, session.run.TargetDirectory);
    dos::FindRecord found;
    if (!item.file || (!engine::PlanWrites(plan, item.commandLine) &&
                       !dos::FindFirst(item.commandLine, found, dos::kAttrNormal)))
        return;
    plan.groupItems.push_back({item.title, item.commandLine, item.workingDirectory,
                               item.iconIndex ? item.iconFile : std::string(),
                               item.iconIndex.value_or(0)});
}

installer::CompletionSteps PlanSteps(const installer::InstallSession& session,
                                     engine::InstallPlan& plan, engine::PlanEffects& effects) {
    installer::CompletionSteps steps;
    steps.startFollowUpProgram = [&session, &plan](int phase) {
        const SetupScriptRecord& script = session.Script();
        const RunState& run = session.run;
        const std::string& setting =
            phase == 1 ? script.ConfigProgramName1 : script.ConfigProgramName2;
        plan.programs.push_back(
            {phase, installer::FollowUpCommandLine(setting, run.CurrentDisk, run.InstallerDirectory,
                                                   run.TargetDirectory, script.AddDestDir != 0)});
    };
    steps.runConsentDialog = [&plan, &effects](const std::string& target) {
        PlanChanges(plan, effects.ScriptInTarget(target), target);
        return true;
    };
    steps.runGroupStep = [&session, &plan](int entry) {
        PlanGroupItem(plan, session, entry);
        return true;
    };
    return steps;
}

}  // namespace

void StartPlannedRun(MainDialog& dialog) {
    installer::InstallSession& session = dialog.Session();
    const installer::PlanRequest& request = *session.plan;
    MainDialogView dialogView(dialog);
    engine::InstallPlan plan;
    engine::PlanView view(dialogView.TypedTargetDirectory(), plan);
    engine::PlanEffects effects(plan, request.firstDiskScript);
    installer::RunContext run{view, session, session.run, PlanSteps(session, plan, effects),
                              effects};
    installer::InstallRun(run);
    plan.targetDirectory = session.run.TargetDirectory;
    // A run that went back to the main dialog (a refused target) never started.
    if (!view.Closed())
        plan.errors.push_back(
            "the installation does not start" +
            (plan.messages.empty() ? std::string() : ": " + plan.messages.back()));
    plan.complete =
        view.Closed() && session.runExitStatus == installer::kExitInstalled && plan.errors.empty();
    std::cout << (request.json ? engine::PlanJson(plan) : engine::PlanText(plan)) << std::flush;
    for (const std::string& error : plan.errors)
        std::cerr << "tessaro: plan: " << codepage::AnsiToUtf8(error) << '\n';
    session.runExitStatus = plan.complete ? installer::kExitInstalled : installer::kExitFatal;
    dialogView.CloseAfterRun();
}
