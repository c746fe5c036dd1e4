// What an install run does to the machine, apart from what it shows and asks (run_view.h): the
// directories it enters or makes, the files of the disks it places (copied, unpacked where they
// lie, or collected as pieces of a split archive), the split archives it joins after the last
// disk, the files it removes from the target at the end, and where it reads back the setup script
// it placed in the target. The run decides all of it; the machine's effects do it, and a plan of
// the run records it and writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace installer::engine {

struct RunContext;

// How a file of the disks is placed.
enum class PlacementKind {
    Copy,          // a plain file, copied
    UnpackVolume,  // a whole-archive volume, unpacked into the directory at once
    CollectPiece,  // a piece of a split archive, copied beside the others for the join
};

// Why a file of the disks is installed.
enum class PlacementRule {
    Script,     // the setup script, which the later disks read in the target
    Option,     // a selected line of a chosen option names it
    FixedList,  // the script's fixed File list names it
    Every,      // the script enables no options: every file is installed
    Installer,  // the installer itself, which the script installs whatever the options
};

struct PlacementReason {
    PlacementRule rule = PlacementRule::Every;
    int option = 0;  // for Option: the option (from 1) and its line (from 1)
    int line = 0;
};

struct FilePlacement {
    std::string source;      // the file on the disk
    std::uint32_t size = 0;  // as the directory search reported it
    PlacementKind kind = PlacementKind::Copy;
    std::string directory;  // where it goes
    PlacementReason reason;
};

class RunEffects {
  public:
    virtual ~RunEffects() = default;

    // Enters the directory `path` or makes it; false when it can be neither.
    virtual bool EnterOrMakeDirectory(const std::string& path) = 0;
    // Places one file of the disk in the drive.
    virtual void Place(RunContext& run, const FilePlacement& placement) = 0;
    // Joins the split archives whose pieces were collected, and unpacks them.
    virtual void JoinArchives(RunContext& run) = 0;
    // Removes `path` from the target at the end of the run.
    virtual void RemoveFromTarget(const std::string& path) = 0;
    // The copy of the setup script that the run placed in `targetDirectory`, which decides the
    // files of the disks after the first.
    virtual std::string ScriptInTarget(std::string_view targetDirectory) = 0;
};

// The effects of a run on the machine: each is done.
RunEffects& MachineEffects();

}  // namespace installer::engine
