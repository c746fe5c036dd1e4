#include "platform/machine/host_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace platform {

namespace {

// What this process holds (device, inode). flock() locks belong to an open file, so a second
// open of the same thing in the same process would wait for the first one for ever.
struct HeldByThisProcess {
    std::mutex mutex;
    std::set<std::pair<unsigned long long, unsigned long long>> things;
};

HeldByThisProcess& HeldHere() {
    static HeldByThisProcess held;
    return held;
}

bool TryLock(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

HostLock::HostLock(const std::filesystem::path& path, Wait wait) {
    // A folder opens for reading like a file; flock works on either.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    HeldByThisProcess& held = HeldHere();
    {
        std::lock_guard<std::mutex> guard(held.mutex);
        if (wait == Wait::kYes && held.things.count({device_, inode_}) != 0) {
            held_ = true;
            return;
        }
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
    held_ = TryLock(fd_);
    busy_ = !held_ && errno == EWOULDBLOCK;
    while (busy_ && wait == Wait::kYes && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held_ = TryLock(fd_);
        busy_ = !held_ && errno == EWOULDBLOCK;
    }
    if (held_) {
        owner_ = true;
        std::lock_guard<std::mutex> guard(held.mutex);
        held.things.insert({device_, inode_});
    }
}

HostLock::~HostLock() {
    if (owner_) {
        std::lock_guard<std::mutex> guard(HeldHere().mutex);
        HeldHere().things.erase({device_, inode_});
    }
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
