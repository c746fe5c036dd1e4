// The simulated machine: which drive letters exist and which host folder or disk image each
// shows, the floppy drive with its set of disks (folders or images), the Windows and system folders
// and the Windows version. A machine is described by a folder holding machine.ini, or on the
// command line (machine_options.h). The current machine is task-wide state: one process is one task
// on one machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/fat/fat_image.h"
#include "common/result/result.h"
#include "platform/base/profile_file.h"
#include "platform/base/win_types.h"
#include "platform/machine/host_folder_cache.h"

namespace platform {

class Machine {
  public:
    // Fixed drives: capital letter -> absolute host folder or image file.
    std::map<char, std::filesystem::path> drives;
    // The floppy drive's letter, or 0 when the machine has none.
    char floppyDrive = 0;
    // The disk set in order (absolute host folders or image files); disk n is disks[n - 1].
    std::vector<std::filesystem::path> disks;
    // The disk images among the drives and disks, opened once, by their path. A drive or disk
    // whose path is here shows the image; any other path is a host folder.
    std::map<std::filesystem::path, std::shared_ptr<fat::FatImage>> images;
    // The disk in the floppy drive (1-based), 0 when the drive is empty.
    int insertedDisk = 0;
    // DOS paths of the Windows and system folders, without trailing backslash.
    std::string windowsDirectory = "C:\\WINDOWS";
    std::string systemDirectory = "C:\\WINDOWS\\SYSTEM";
    // As GetVersion reports it: major version in the low byte, minor in the high byte.
    // SetCurrentMachine hands it to GetVersion (platform/user/environment.h).
    WORD windowsVersion = 0x0A03;  // 3.10
    // The machine folder (empty for a machine given on the command line) and its settings, where
    // the machine's services find their own sections.
    std::filesystem::path folder;
    profile::ProfileFile settings;

    // Reads DIR/machine.ini. Relative host paths are taken from DIR. Every drive and disk folder
    // must exist; a drive or disk that names a file must be a FAT12/FAT16 image. The message
    // instead when the file is missing or wrong.
    static result::Result<Machine> LoadFromFolder(const std::filesystem::path& dir);
    // The machine used when none is given: drive C: shows the host's current folder; no floppy.
    static Machine Default();

    bool HasDrive(char letter) const;
    bool IsFloppy(char letter) const;
    // The host folder (or image file) that `letter` shows now: the inserted disk for the floppy
    // drive. Nothing when the letter has no drive or the floppy drive is empty.
    std::optional<std::filesystem::path> DriveFolder(char letter) const;
    // The host folders the fixed drives show (not images, which are never written): where the
    // programs on the machine write, in drive order.
    std::vector<std::filesystem::path> FolderDrives() const;
    // The image that `letter` shows now, or nullptr for a folder, an empty drive or no drive.
    std::shared_ptr<fat::FatImage> DriveImage(char letter) const;
    // A drive whose medium can change or is an image (a floppy): removable for GetDriveType.
    bool IsRemovable(char letter) const;
    // Takes `path` as a drive's or disk's medium: an existing host folder (its canonical path),
    // or a disk image file, which is opened and kept in `images`. The message "<what>: ..."
    // when it is neither.
    result::Result<std::filesystem::path> AddMedium(const std::filesystem::path& path,
                                                    const std::string& what);
    // Puts disk `number` (1-based) into the floppy drive, or takes the disk out with 0. False
    // when the machine has no floppy or no such disk.
    bool InsertDisk(int number);
    int DiskCount() const { return static_cast<int>(disks.size()); }
};

// The canonical form of an existing host folder; the message "<what>: folder ... does not
// exist" otherwise.
result::Result<std::filesystem::path> ExistingHostFolder(const std::filesystem::path& path,
                                                         const std::string& what);

// A DOS path of a folder ("C:\WIN31": a drive letter, a colon and a backslash at least), its
// drive letter in capitals and without trailing backslashes; nothing for anything else.
std::optional<std::string> DosFolder(std::string_view text);

// Parses a version as "3.10", "3.1" or "3.0" into the GetVersion byte order.
std::optional<WORD> ParseWindowsVersion(std::string_view text);

// The task's machine (Machine::Default() until one is set).
const Machine& CurrentMachine();
void SetCurrentMachine(Machine machine);
// Changes the disk in the current machine's floppy drive (see Machine::InsertDisk).
bool InsertDisk(int number);
// The current machine's kept listings of its host folders; a new machine starts with none.
dos::HostFolderCache& MachineFolderCache();
// Counts the changes of the current machine by SetCurrentMachine, so that task state that
// depends on the machine (current directories) can start afresh.
std::uint32_t MachineGeneration();

}  // namespace platform
