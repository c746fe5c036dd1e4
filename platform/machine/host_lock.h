// An exclusive lock on a host file or folder, held until the object goes: what keeps two
// programs of ours on one machine from working on the same thing at once. The lock belongs to
// the process, so a program that crashes never leaves it behind.
#pragma once

#include <filesystem>

namespace platform {

class HostLock {
  public:
    enum class Wait { kYes, kNo };
    // Locks `path` (a folder, or a file made when missing). With Wait::kYes it waits while
    // another process holds the lock; with Wait::kNo it gives up at once. Held() tells.
    HostLock(const std::filesystem::path& path, Wait wait);
    ~HostLock();
    HostLock(const HostLock&) = delete;
    HostLock& operator=(const HostLock&) = delete;

    bool Held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace platform
