// An exclusive lock on a host folder or file, held until the object goes: what keeps two
// programs of ours from working on the same thing at once. The lock is taken on the thing itself
// (a folder through a descriptor of it, a file opened for reading), so no lock file is ever made
// and nothing is left behind; it belongs to the process, so a program that crashes or is killed
// frees it.
#pragma once

#include <filesystem>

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
    ~HostLock();
    HostLock(const HostLock&) = delete;
    HostLock& operator=(const HostLock&) = delete;

    static constexpr int kWaitLimitSeconds = 60;

    bool Held() const { return held_; }
    // True when another holder has the lock (with Wait::kNo, or past the wait limit); false when
    // it is held here or the path could not be opened at all.
    bool Busy() const { return busy_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
    bool owner_ = false;  // this object took the lock (not an earlier one of this process)
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

}  // namespace platform
