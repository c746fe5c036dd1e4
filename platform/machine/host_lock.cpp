#include "platform/machine/host_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

HostLock::HostLock(const std::filesystem::path& path, Wait wait) {
    // A folder opens for reading like a file; flock works on either.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) return;
    int result = 0;
    do {
        result = ::flock(fd_, wait == Wait::kYes ? LOCK_EX : LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    held_ = result == 0;
    busy_ = !held_ && errno == EWOULDBLOCK;
}

HostLock::~HostLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
