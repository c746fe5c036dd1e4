#include "installer/engine/disk_walk.h"

#include "installer/engine/display_paths.h"
#include "installer/engine/file_placement.h"
#include "installer/engine/run_messages.h"
#include "installer/script/script_values.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/machine/attributes.h"
#include "platform/machine/find.h"
#include "platform/user/message_box.h"

namespace installer::engine {

namespace {

constexpr unsigned kEverything = 0x37;  // read-only, hidden, system, directory, archive

std::string MarkerName(unsigned disk) {
    return "diskno." + std::to_string(disk);
}

// The prompt for the current disk; false on Cancel (the run is then abandoned).
bool AskForDisk(RunContext& run) {
    RunState& s = run.state;
    if (run.view.PromptForDisk(s.CurrentDisk, static_cast<char>('A' + s.SourceDrive)) ==
        DiskPromptAnswer::Inserted)
        return true;
    s.RunAborted = TRUE;
    run.session.flags.CancelRequested = TRUE;
    return false;
}

// Makes sure the disk CurrentDisk is in the drive; false when the user cancelled.
bool CheckDisk(RunContext& run) {
    RunState& s = run.state;
    for (;;) {
        if (s.CurrentDisk > 1 && !AskForDisk(run)) return false;
        const std::string marker = s.InstallerDirectory + "\\" + MarkerName(s.CurrentDisk);
        dos::FindRecord found;
        if (dos::FindFirst(marker, found, dos::kAttrNormal)) return true;
        if (!AskForDisk(run)) return false;
    }
}

// What one disk's walk may take at most. No sound disk comes near: a DOS path of 79 characters
// holds at most 38 levels, and a floppy has a few thousand clusters. A damaged or hostile disk
// (a host folder of any size, entries leading in circles) must still let the run end.
constexpr unsigned kMaxDepth = 40;
constexpr unsigned long kMaxEntries = 65536;

struct WalkBudget {
    unsigned long entries = 0;
    bool exceeded = false;
};

// Counts one entry at the walk's depth; false (after kStrCannotRead for `path`; what the walk did
// not reach is not installed, and the run ends as not completed) once the disk holds more than
// a walk may take.
bool Spend(RunContext& run, WalkBudget& budget, const std::string& path) {
    if (!budget.exceeded && ++budget.entries <= kMaxEntries &&
        run.state.DirectoryDepth <= kMaxDepth)
        return true;
    if (!budget.exceeded) {
        budget.exceeded = true;
        run.state.RunAborted = TRUE;
        RecordNotInstalled(run.state);
        // The walk is over: nothing runs any more that closing would interrupt.
        run.session.flags.InstallRunning = FALSE;
        ShowReadError(run, path);
    }
    return false;
}

bool PassedOver(const SetupScriptRecord& script, const std::string& name, unsigned disk) {
    return script::EqualIgnoringAsciiCase(name, script.Installname) ||
           script::EqualIgnoringAsciiCase(name, script.BitmapName) ||
           script::EqualIgnoringAsciiCase(name, script.WavDateiName) ||
           script::EqualIgnoringAsciiCase(name, MarkerName(disk));
}

}  // namespace

Subdirectory MakeTargetSubdirectory(RunContext& run, const std::string& directory) {
    RunState& s = run.state;
    const std::string path =
        WithoutTrailingBackslash(s.TargetDirectory) + LastComponents(directory, s.DirectoryDepth);
    run.view.KeepAlive();
    // A path too long for DOS cannot be made; it is reported like any directory that fails.
    if (path.size() > kDosPathMax || !run.effects.EnterOrMakeDirectory(path)) {
        ShowScriptMessage(
            run, FormatInstallerString(run.session, kStrCannotMakeDirectory, 199, path.c_str()),
            MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
        RecordNotInstalled(s);
        return Subdirectory::NotMade;
    }
    run.view.KeepAlive();
    return Subdirectory::Ready;
}

namespace {

void WalkTree(RunContext& run, const std::string& pattern, WalkBudget& budget) {
    RunState& s = run.state;
    const std::string directory = pattern.substr(0, pattern.size() - 3);
    for (;;) {
        if (s.DirectoryDepth == 1) {
            if (!CheckDisk(run)) return;
            budget = WalkBudget{};
        }
        dos::FindRecord entry;
        for (bool more = dos::FindFirst(pattern, entry, kEverything); more;
             more = dos::FindNext(entry)) {
            run.view.KeepAlive();
            if (run.session.flags.CancelRequested) return;
            const std::string name = entry.name;
            if (name.empty() || name[0] == '.') continue;
            const std::string path = directory + name;
            if (!Spend(run, budget, path)) return;
            if (entry.attrib & dos::kAttrDirectory) {
                MakeTargetSubdirectory(run, path);
                run.view.KeepAlive();
                ++s.DirectoryDepth;
                WalkTree(run, path + "\\*.*", budget);
                --s.DirectoryDepth;
                if (run.session.flags.StopRequested || budget.exceeded) return;
                continue;
            }
            run.view.KeepAlive();
            const SetupScriptRecord& script = run.session.Script();
            if (!PassedOver(script, name, s.CurrentDisk)) PlaceFile(run, path, entry.size);
            if (run.session.flags.StopRequested) return;
            // The installer itself, when the script installs it, is placed whatever the options.
            if (script::EqualIgnoringAsciiCase(name, script.Installname) && script.InstallSelf != 0)
                PlaceFile(run, path, entry.size, FileSelection::Every);
            if (run.session.flags.StopRequested) return;
            run.view.KeepAlive();
        }
        if (s.DirectoryDepth != 1) return;
        if (s.CurrentDisk < run.session.Script().AnzahlDisks) {
            ++s.CurrentDisk;
            continue;
        }
        run.session.flags.InstallRunning = FALSE;
        return;
    }
}

}  // namespace

void WalkDisk(RunContext& run, const std::string& pattern) {
    WalkBudget budget;
    WalkTree(run, pattern, budget);
}

}  // namespace installer::engine
