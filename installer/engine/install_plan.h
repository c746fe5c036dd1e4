// A plan of an install run: what the run would do to the machine, recorded by running it with
// effects that write nothing (plan_effects.h) and a view that answers it (plan_view.h), and
// completed by the steps after the run (configuration changes, group, follow-up programs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "installer/engine/run_effects.h"

namespace installer::engine {

// A file the run writes: a copied file, or a member of an unpacked archive.
struct PlannedOutput {
    std::string path;  // its DOS path
    std::uint32_t size = 0;
};

// A file of the disks that the run installs.
struct PlannedFile {
    unsigned disk = 1;
    std::string source;  // its path on the disk
    std::uint32_t size = 0;
    PlacementKind kind = PlacementKind::Copy;
    // Copy: the file written; UnpackVolume: the directory unpacked into; CollectPiece: where the
    // piece lies until the join (the run removes it then).
    std::string destination;
    PlacementReason reason;
    std::string optionTitle;  // for PlacementRule::Option: the option's and the line's texts
    std::string lineTitle;
    std::vector<PlannedOutput> members;  // UnpackVolume: the members written
    bool removedAtEnd = false;           // the run removes it from the target when it ends
};

// A split archive joined from its pieces after the last disk and unpacked.
struct PlannedJoin {
    std::string archive;
    std::vector<std::string> pieces;  // in chain order, the first one's name is the archive's
    std::string directory;            // unpacked into
    std::vector<PlannedOutput> members;
};

// The lines the configuration-change step adds to one file.
struct PlannedChange {
    std::string file;  // as the script lists it: CONFIG.SYS, AUTOEXEC.BAT or the INI file's name
    std::string path;  // where it lies
    std::vector<std::string> lines;
};

struct PlannedGroupItem {
    std::string title;
    std::string commandLine;
    std::string workingDirectory;
    std::string iconFile;  // empty without an icon
    int iconIndex = 0;
};

struct PlannedProgram {
    int phase = 1;  // 1 before the installation, 2 after it
    std::string commandLine;
};

struct InstallPlan {
    std::string targetDirectory;
    std::vector<std::string> directories;  // made by the run, in order
    std::vector<PlannedFile> files;        // in the order the run places them
    std::vector<PlannedJoin> joins;
    int changeMode = 0;  // AskForIniChange: 0 no changes, 1 asked and reviewed, 2 made at once
    std::vector<PlannedChange> changes;
    std::string groupName;
    std::vector<PlannedGroupItem> groupItems;
    std::vector<PlannedProgram> programs;
    std::vector<std::string> messages;  // the texts of the boxes the run would show
    std::vector<std::string> errors;    // what keeps the run from installing everything
    bool complete = false;              // the run would end as installed
};

}  // namespace installer::engine
