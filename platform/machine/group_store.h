// Where the Program Manager of a machine keeps its groups, so that a Windows 3.1 started on the
// same drive finds them: a group file for each group in the Windows folder, listed in PROGMAN.INI
// there ([Groups] GroupN=path, [Settings] Order=numbers). A store holds the machine's lock for
// its whole life, so two programs of ours on one machine change the groups one after the other;
// every file is replaced only once its new contents are complete, and keeps its mode and DOS
// attributes. A read-only group file is a locked group, and a read-only PROGMAN.INI locks the
// list of groups: neither is ever written.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/grp/group_file.h"
#include "common/result/result.h"
#include "platform/base/profile_file.h"
#include "platform/machine/host_lock.h"

namespace platform::progman {

struct GroupEntry {
    int number = 0;    // N of GroupN
    std::string path;  // DOS path of the group file
};

class GroupStore {
  public:
    // Why a store could not be opened: the machine has no Windows folder to hold groups, its
    // lock was refused, or its PROGMAN.INI is there but cannot be read (a folder, no
    // permission), a fault of the host.
    struct OpenFailure {
        enum class Kind { kNoWindowsFolder, kNotLocked, kUnreadableIni };
        Kind kind;
        std::string message;
    };

    // The store of the current machine, its lock taken (waiting while another program of ours
    // holds it), or why it cannot be.
    static result::Result<GroupStore, OpenFailure> Open();

    // The groups of [Groups] in the order of [Settings] Order=, then those Order does not name.
    std::vector<GroupEntry> Groups() const;
    std::string WindowsDirectory() const { return windowsDirectory_; }

    // The group in the file at `dosPath`, or the reason it cannot be read.
    result::Result<grp::Group> Read(std::string_view dosPath) const;
    // Writes the group's file completely under a temporary name, then puts it in place. The
    // reason, and the file untouched, when it is read-only (a locked group) or cannot be written.
    result::Result<void> Write(std::string_view dosPath, const grp::Group& group);
    // The reason when the group file at `dosPath` is read-only.
    result::Result<void> Unlocked(std::string_view dosPath) const;
    // The reason when PROGMAN.INI is read-only, so no group can be added or removed.
    result::Result<void> ListUnlocked() const;
    // A path in the Windows folder for a new group file, used by no file and no entry yet: the
    // file name `wanted` asks for (any drive or directory in it dropped), or, when that is empty
    // or taken, one made from the group's name.
    std::string NewGroupFilePath(std::string_view groupName, std::string_view wanted = {}) const;
    // Enters a group file in PROGMAN.INI under the lowest free number, last in the order.
    result::Result<void> AddEntry(std::string_view dosPath);
    // Takes group `number` out of PROGMAN.INI and deletes its file (neither when either is
    // read-only).
    result::Result<void> RemoveEntry(const GroupEntry& entry);

  private:
    GroupStore(std::unique_ptr<HostLock> lock, std::string windowsDirectory, std::string iniPath,
               profile::ProfileFile ini);
    result::Result<void> SaveIni();

    std::unique_ptr<HostLock> lock_;
    std::string windowsDirectory_;
    std::string iniPath_;  // DOS path of PROGMAN.INI
    profile::ProfileFile ini_;
};

// The bytes of a file on the machine, read through its DOS files; nothing when it does not
// exist or cannot be read (or is larger than `limit`).
std::optional<std::string> ReadDosFile(std::string_view dosPath, std::size_t limit = 4u << 20);

}  // namespace platform::progman
