#include "installer/program/instance_lock.h"

#include <sys/stat.h>

#include <set>
#include <utility>

namespace tessaro {

InstanceLock::InstanceLock(const platform::Machine& machine) {
    // One lock per folder, whatever letters show it: a second descriptor of the same folder
    // would meet this process's own lock.
    std::set<std::pair<dev_t, ino_t>> seen;
    for (const auto& [letter, folder] : machine.drives) {
        if (machine.images.contains(folder)) continue;  // images are never written
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !seen.insert({info.st_dev, info.st_ino}).second)
            continue;
        auto lock = std::make_unique<platform::HostLock>(folder, platform::HostLock::Wait::kNo);
        if (lock->Busy()) {
            held_ = false;
            locks_.clear();
            return;
        }
        locks_.push_back(std::move(lock));
    }
}

}  // namespace tessaro
