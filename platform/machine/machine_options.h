// The machine options every program accepts:
//   --machine DIR     the machine described by DIR/machine.ini
//   --disk DIR        a disk of the floppy drive A: (repeatable, in disk order; disk 1 is in the
//                     drive at start)
//   --drive L=DIR     drive L: shows host folder DIR (repeatable)
//   --windows DOSDIR  the Windows folder (its SYSTEM folder below it), as [Windows] Directory
//                     of a machine.ini gives it
// DIR may also name a FAT12/FAT16 disk image file, which the drive then shows read only.
// Each may also be written --option=VALUE. Relative folders are taken from the host's current
// folder. With --machine, --drive adds or replaces a drive and --disk replaces the disk set.
// Without --machine, the machine has exactly the drives given (no C: unless --drive C=...);
// with no machine option at all, the default machine (C: = the current host folder) is used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/result/result.h"
#include "platform/machine/machine.h"

namespace platform {

struct MachineOptions {
    std::optional<std::filesystem::path> machineFolder;
    std::vector<std::filesystem::path> disks;
    std::vector<std::pair<char, std::filesystem::path>> drives;
    std::optional<std::string> windowsDirectory;  // as given, a DOS path

    bool Given() const { return machineFolder || !disks.empty() || !drives.empty(); }
};

// Takes the machine options out of `args` (args[0], the program name, stays), leaving the other
// arguments in their order. An argument "--" ends the options: it and everything after it stay.
// A message instead for an option without its value or a malformed --drive (`args` is then
// unchanged).
result::Result<MachineOptions> TakeMachineOptions(std::vector<std::string>& args);

// The machine the options describe; a message instead when a folder is missing or the options
// contradict each other.
result::Result<Machine> MachineFromOptions(const MachineOptions& options);

// Both steps for a program's main(): takes the options out of `args` and makes the machine the
// current one. A message when it cannot; the current machine is then unchanged.
result::Result<void> SetUpMachineFromArgs(std::vector<std::string>& args);

// Lines for a program's --help text.
const char* MachineOptionsHelp();

}  // namespace platform
