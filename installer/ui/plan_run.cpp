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

namespace installer::ui {

namespace {

std::string WindowsDirectory() {
    char buffer[144] = {};
    GetWindowsDirectory(buffer, sizeof buffer);
    return buffer;
}

// The configuration changes the step would make, read from the setup script the run reads them
// from (its copy in the target; for a plan, disk 1's).
void PlanChanges(engine::InstallPlan& plan, const std::string& script, const std::string& target) {
    plan.changeMode = sysconfig::ChangeModeOf(script);
    if (plan.changeMode == 0) return;
    for (const std::string& file : sysconfig::ChangedFiles(script)) {
        engine::PlannedChange change{
            file, sysconfig::ReviewedFilePath(file, WindowsDirectory(), target), {}};
        for (const std::string& line : sysconfig::ChangeLinesOf(script, file))
            if (!line.empty()) change.lines.push_back(line);
        plan.changes.push_back(std::move(change));
    }
}

// The group item of entry `entry`, when its program file will be there: planned, or on the
// machine already. False, as from the group step, when the item does not fit its command.
bool PlanGroupItem(engine::InstallPlan& plan, const InstallSession& session, int entry) {
    const progman::GroupSettings settings = progman::GroupSettingsOf(session.Script());
    plan.groupName = settings.name;
    const progman::GroupItem item =
        progman::GroupItemFor(settings, entry, session.run.TargetDirectory);
    dos::FindRecord found;
    if (!item.file || (!engine::PlanWrites(plan, item.commandLine) &&
                       !dos::FindFirst(item.commandLine, found, dos::kAttrNormal)))
        return true;
    if (!item.leftOutBecause.empty()) {
        plan.errors.push_back("group item " + std::to_string(entry) +
                              " left out: " + item.leftOutBecause);
        return false;
    }
    const bool icon = item.iconIndex && item.iconLeftOutBecause.empty();
    plan.groupItems.push_back({item.title, item.commandLine, item.workingDirectory,
                               icon ? item.iconFile : std::string(), icon ? *item.iconIndex : 0});
    return true;
}

engine::CompletionSteps PlanSteps(const InstallSession& session, engine::InstallPlan& plan,
                                  engine::PlanEffects& effects) {
    engine::CompletionSteps steps;
    steps.startFollowUpProgram = [&session, &plan](int phase) {
        const SetupScriptRecord& script = session.Script();
        const RunState& run = session.run;
        const std::string& setting =
            phase == 1 ? script.ConfigProgramName1 : script.ConfigProgramName2;
        plan.programs.push_back(
            {phase, FollowUpCommandLine(setting, run.CurrentDisk, run.InstallerDirectory,
                                        run.TargetDirectory, script.AddDestDir != 0)});
    };
    steps.runConsentDialog = [&plan, &effects](const std::string& target) {
        PlanChanges(plan, effects.ScriptInTarget(target), target);
        return true;
    };
    steps.runGroupStep = [&session, &plan](int entry) {
        return PlanGroupItem(plan, session, entry);
    };
    return steps;
}

}  // namespace

void StartPlannedRun(MainDialog& dialog) {
    InstallSession& session = dialog.Session();
    const PlanRequest& request = *session.plan;
    MainDialogView dialogView(dialog);
    engine::InstallPlan plan;
    engine::PlanView view(dialogView.TypedTargetDirectory(), plan);
    engine::PlanEffects effects(plan, request.firstDiskScript);
    engine::RunContext run{view, session, session.run, PlanSteps(session, plan, effects), effects};
    engine::InstallRun(run);
    plan.targetDirectory = session.run.TargetDirectory;
    // A run that went back to the main dialog (a refused target) never started.
    if (!view.Closed())
        plan.errors.push_back(
            "the installation does not start" +
            (plan.messages.empty() ? std::string() : ": " + plan.messages.back()));
    plan.complete = view.Closed() && session.runExitStatus == kExitInstalled && plan.errors.empty();
    std::cout << (request.json ? engine::PlanJson(plan) : engine::PlanText(plan)) << std::flush;
    for (const std::string& error : plan.errors)
        std::cerr << "tessaro: plan: " << codepage::AnsiToUtf8(error) << '\n';
    session.runExitStatus = plan.complete ? kExitInstalled : kExitFatal;
    dialogView.CloseAfterRun();
}

}  // namespace installer::ui
