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
    // waits while another holder has the lock; with Wait::kNo it gives up at once.
    HostLock(const std::filesystem::path& path, Wait wait);
    ~HostLock();
    HostLock(const HostLock&) = delete;
    HostLock& operator=(const HostLock&) = delete;

    bool Held() const { return held_; }
    // True when another holder has the lock (with Wait::kNo); false when it is held here or the
    // path could not be opened at all.
    bool Busy() const { return busy_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
};

}  // namespace platform
