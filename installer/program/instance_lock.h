// The lock that tells a second copy of the installer on the same machine that one runs already:
// an exclusive flock on a file, held for the life of the process, so a crashed run never leaves
// a stale lock behind.
#pragma once

#include <filesystem>

#include "platform/machine/machine.h"

namespace tessaro {

// Where the lock of `machine` lies: tessaro.lock in the machine folder; for a machine given by
// flags only, a file beside the first disk's folder (DISK1.tessaro.lock), else beside drive C's
// folder, else in the host's temporary folder.
std::filesystem::path LockFileFor(const platform::Machine& machine);

class InstanceLock {
  public:
    // Tries to take the lock; Held() tells whether it was free.
    explicit InstanceLock(const std::filesystem::path& file);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace tessaro
