// The lock that tells a second copy of the installer that one runs already on the same files:
// every fixed drive of the machine that shows a host folder (where an installation writes) is
// locked itself, through a descriptor of the folder, for the life of the process. However the
// machine is described (a machine folder, or drives on the command line), two copies that would
// write to the same folder meet on it; no lock file is made anywhere, and a copy that crashes
// or is killed frees its drives.
#pragma once

#include <memory>
#include <vector>

#include "platform/machine/host_lock.h"
#include "platform/machine/machine.h"

namespace tessaro {

class InstanceLock {
  public:
    // Tries to lock each folder drive of `machine` (a folder shown by two letters once).
    explicit InstanceLock(const platform::Machine& machine);

    // False when another copy holds one of the drives. A drive that cannot be opened at all
    // does not keep the installer from running.
    bool Held() const { return held_; }

  private:
    std::vector<std::unique_ptr<platform::HostLock>> locks_;
    bool held_ = true;
};

}  // namespace tessaro
