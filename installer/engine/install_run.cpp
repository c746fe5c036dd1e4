#include "installer/engine/install_run.h"

#include "installer/engine/disk_walk.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/install_options.h"
#include "installer/engine/run_messages.h"
#include "installer/resources/installer_resources.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/machine/directory.h"
#include "platform/machine/win_files.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace installer::engine {

namespace {

void ShowDriveMissing(const RunContext& run, char letter) {
    ShowScriptMessage(run, FormatInstallerString(run.session, kStrDriveMissing, 199, letter),
                      MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
}

// Creates the target one level at a time; false when a level can be neither entered nor made.
bool CreateTargetLevels(RunContext& run, const std::string& target) {
    for (std::size_t i = 3; i <= target.size(); ++i) {
        if (i < target.size() && target[i] != '\\') continue;
        const std::string prefix = target.substr(0, i);
        // The root (the first three characters) and a trailing backslash add no level.
        if (prefix.size() <= 3 || prefix.back() == '\\') continue;
        if (!run.effects.EnterOrMakeDirectory(prefix)) return false;
    }
    return true;
}

// Asks the free-space question when MinFree says the drive is short; false on No.
bool FreeSpaceAccepted(RunContext& run) {
    RunState& s = run.state;
    const char letter = s.TargetDirectory[0];
    const auto free = dos::GetDiskFree(letter - 'A' + 1);
    s.FreeBytes = free ? static_cast<DWORD>(free->availableClusters) * free->bytesPerSector *
                             free->sectorsPerCluster
                       : 0;
    if (static_cast<DWORD>(run.session.Script().MinFree) * 1024u <= s.FreeBytes) return true;
    return ShowScriptMessage(run, FormatInstallerString(run.session, kStrLowDiskSpace, 199, letter),
                             MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ResetAfterStop(RunContext& run) {
    RunState& s = run.state;
    run.session.flags.InstallRunning = FALSE;
    s.BytesInstalled = 0;
    run.view.SetTotalBar(0);
    s.CurrentDisk = 1;
    s.RunAborted = FALSE;
    s.DirectoryDepth = 1;
    s.Decompressing = FALSE;
    run.view.ResetForNewRun();
    run.view.ShowCurrentFile("");
    run.view.EnableStart(true);
    run.view.ActivityChanged();
}

void DeleteFromTarget(RunContext& run, const char* name) {
    run.effects.RemoveFromTarget(JoinDosPath(run.state.TargetDirectory, name));
}

void Complete(RunContext& run) {
    RunState& s = run.state;
    const SetupScriptRecord& script = run.session.Script();
    if (script.CallConfigProgram >= 2 && run.steps.startFollowUpProgram)
        run.steps.startFollowUpProgram(2);
    s.BytesInstalled = static_cast<DWORD>(s.BytesExpected);
    UpdateTotalBar(run.view, s);
    // A configuration file left unchanged or an item missing from the group is something the
    // installation did not do: the run then never says that it installed everything.
    if (run.steps.runConsentDialog && !run.steps.runConsentDialog(s.TargetDirectory))
        RecordNotInstalled(s);
    run.view.SetTotalBar(100);
    for (int j = 0; j < script.AnzahlGruppendateien; ++j) {
        if (run.steps.runGroupStep && !run.steps.runGroupStep(j)) RecordNotInstalled(s);
        run.view.KeepAlive();
    }
    if (script.InstallSelf == 0) {
        DeleteFromTarget(run, "install.hlp");
        DeleteFromTarget(run, "install.ini");
    }
    DeleteFromTarget(run, "ctl3dv2.dl_");
    // A run that passed over anything never says it installed everything.
    if (s.SomethingNotInstalled) {
        run.session.runExitStatus = kExitFatal;
        ShowRunWarning(run, kStrNotCompleted);
    } else {
        run.session.runExitStatus = kExitInstalled;
        ShowRunWarning(run, kStrInstalled);
    }
    run.view.CloseAfterRun();
}

// The user abandoned the installation; what was passed over before still counts as a fault.
void Abandon(RunContext& run) {
    run.session.runExitStatus = run.state.SomethingNotInstalled ? kExitFatal : kExitNotCompleted;
    ShowRunWarning(run, kStrNotCompleted);
    run.view.CloseAfterRun();
}

}  // namespace

bool IsAcceptedTargetFormat(std::string_view target) {
    return target.size() >= 3 && target[1] == ':' && target[2] == '\\' &&
           target.size() <= kTargetDirectoryPathMax;
}

void InstallRun(RunContext& run) {
    RunState& s = run.state;
    const SetupScriptRecord& script = run.session.Script();
    run.session.flags.StopRequested = FALSE;

    s.TargetDirectory = run.view.TypedTargetDirectory().substr(0, kTargetDirectoryMax);
    if (!s.TargetDirectory.empty() && s.TargetDirectory[0] >= 'a' && s.TargetDirectory[0] <= 'z')
        s.TargetDirectory[0] = static_cast<char>(s.TargetDirectory[0] - 'a' + 'A');

    if ((script.CallConfigProgram == 1 || script.CallConfigProgram == 3) &&
        !run.session.flags.FollowUpStarted) {
        run.session.flags.FollowUpStarted = TRUE;
        if (run.steps.startFollowUpProgram) run.steps.startFollowUpProgram(1);
    }

    const UINT sourceType = GetDriveType(static_cast<int>(s.SourceDrive));
    const char targetLetter = s.TargetDirectory.empty() ? '\0' : s.TargetDirectory[0];
    const UINT targetType = GetDriveType(targetLetter - 'A');
    if (s.TargetDirectory.empty()) {
        ShowRunWarning(run, kStrBadTargetFormat);
        return;
    }
    if (sourceType == 1) {
        ShowDriveMissing(run, static_cast<char>('A' + s.SourceDrive));
        return;
    }
    if (targetType == 1) {
        ShowDriveMissing(run, targetLetter);
        return;
    }
    // A target too long for the paths built from it is refused like a malformed one, before
    // anything is created.
    if (!IsAcceptedTargetFormat(s.TargetDirectory)) {
        ShowRunWarning(run, kStrBadTargetFormat);
        return;
    }
    // The disks are read from the installer's drive: a target there would be walked into while
    // it is filled, and the installation disk written to.
    if (targetLetter == static_cast<char>('A' + s.SourceDrive)) {
        ShowRunWarning(run, kStrBadTargetFormat);
        return;
    }
    if (!CreateTargetLevels(run, s.TargetDirectory)) {
        ShowRunWarning(run, kStrCannotMakeTarget);
        return;
    }
    if (!FreeSpaceAccepted(run)) return;

    run.view.EnableStart(false);
    if (script.EnableOptions)
        s.BytesExpected = script.Installgroesse + UnchosenOptionBytes(run.session);
    run.session.flags.InstallRunning = TRUE;
    s.SomethingNotInstalled = FALSE;
    run.session.runExitStatus = kExitNotCompleted;
    run.view.ActivityChanged();
    if (!script.VideoName.empty()) run.view.PlayIntroVideo();

    WalkDisk(run, s.InstallerDirectory + "\\*.*");

    if (run.session.flags.StopRequested) {
        // Files placed so far stay: leaving now leaves the installation not completed.
        ResetAfterStop(run);
        return;
    }
    bool stoppedWhileJoining = false;
    if (!script.Archivdateinamen.empty() && script.Archivdateinamen[0] && !s.RunAborted) {
        s.Decompressing = TRUE;
        run.effects.JoinArchives(run);
        s.Decompressing = FALSE;
        // Cancel in an overwrite question while the joined archives are unpacked: their pieces
        // are gone, so the run cannot be reset for another Ok; the installation is abandoned.
        stoppedWhileJoining = run.session.flags.StopRequested != FALSE;
    }
    if (s.RunAborted || run.session.flags.CancelRequested || stoppedWhileJoining) {
        Abandon(run);
        return;
    }
    Complete(run);
}

}  // namespace installer::engine
