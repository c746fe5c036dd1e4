// An exclusive lock on host folders or files, held until the object goes: what keeps two
// programs of ours from working on the same thing at once (a second copy of a program, two
// writers of one Program Manager store). The lock is taken on each thing itself (a folder through
// a descriptor of it, a file opened for reading), so no lock file is ever made and nothing is left
// behind; it belongs to the process, so a program that crashes or is killed frees it.
#pragma once

#include <filesystem>
#include <vector>

namespace platform {

class HostLock {
  public:
    enum class Wait { kYes, kNo };
    // Locks the existing folder or file `path` (a link is not followed). With Wait::kYes it
    // waits while another holder has the lock, for kWaitLimit at most, so that a program left
    // holding it can never stop an unattended run for good; with Wait::kNo it gives up at once.
    // With Wait::kYes, a thing this process has locked already counts as held: a program never
    // waits for itself (the Windows folder may be the root of a drive the installer holds).
    // Wait::kNo always asks the system, so a second lock of one process is refused as another
    // program's would be.
    HostLock(const std::filesystem::path& path, Wait wait);
    // Locks all of `paths` or none: the same thing under two paths is locked once, and a path
    // that cannot be opened is passed over (it does not keep the others from being locked).
    // When another holder has one of them, none stays locked and Busy() says so.
    HostLock(const std::vector<std::filesystem::path>& paths, Wait wait);
    ~HostLock();
    HostLock(const HostLock&) = delete;
    HostLock& operator=(const HostLock&) = delete;

    static constexpr int kWaitLimitSeconds = 60;

    // True when at least one thing is locked and no other holder has any of them.
    bool Held() const { return !busy_ && !things_.empty(); }
    // True when another holder has the lock (with Wait::kNo, or past the wait limit); false when
    // it is held here or no path could be opened at all.
    bool Busy() const { return busy_; }

  private:
    // One locked thing: its descriptor and its identity on the host.
    struct Thing {
        int fd = -1;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        bool owner = false;  // this object took the lock (not an earlier one of this process)
    };
    void Release();

    std::vector<Thing> things_;
    bool busy_ = false;
};

}  // namespace platform
