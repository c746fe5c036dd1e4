#include "installer/program/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tessaro {

namespace {

std::filesystem::path Beside(const std::filesystem::path& folder) {
    std::filesystem::path clean = folder;
    if (!clean.has_filename()) clean = clean.parent_path();
    return clean.parent_path() / (clean.filename().string() + ".tessaro.lock");
}

}  // namespace

std::filesystem::path LockFileFor(const platform::Machine& machine) {
    if (!machine.folder.empty()) return machine.folder / "tessaro.lock";
    if (!machine.disks.empty()) return Beside(machine.disks.front());
    if (const auto c = machine.drives.find('C'); c != machine.drives.end())
        return Beside(c->second);
    return std::filesystem::temp_directory_path() / "tessaro.lock";
}

InstanceLock::InstanceLock(const std::filesystem::path& file) {
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock that cannot be made at all must not keep the installer from running.
    if (fd_ < 0) {
        held_ = true;
        return;
    }
    held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tessaro
