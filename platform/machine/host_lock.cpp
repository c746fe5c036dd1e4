#include "platform/machine/host_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

HostLock::HostLock(const std::filesystem::path& path, Wait wait) {
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(path, ec);
    fd_ = folder ? ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    held_ = ::flock(fd_, wait == Wait::kYes ? LOCK_EX : LOCK_EX | LOCK_NB) == 0;
}

HostLock::~HostLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
