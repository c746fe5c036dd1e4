#include "platform/machine/host_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Tries the lock once: true when it is taken; false, with `busy` set when another holder has it.
bool TryLock(int fd, bool& busy) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    busy = result != 0 && errno == EWOULDBLOCK;
    return result == 0;
}

}  // namespace

HostLock::HostLock(const std::filesystem::path& path, Wait wait)
    : HostLock(std::vector<std::filesystem::path>{path}, wait) {}

HostLock::HostLock(const std::vector<std::filesystem::path>& paths, Wait wait) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
    HeldByThisProcess& held = HeldHere();
    for (const std::filesystem::path& path : paths) {
        // A folder opens for reading like a file; flock works on either.
        Thing thing;
        thing.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (thing.fd < 0) continue;
        struct stat st {};
        if (::fstat(thing.fd, &st) != 0) {
            ::close(thing.fd);
            continue;
        }
        thing.device = st.st_dev;
        thing.inode = st.st_ino;
        const auto same = [&](const Thing& t) {
            return t.device == thing.device && t.inode == thing.inode;
        };
        // Locked already by this object under another path: a second descriptor would meet it.
        if (std::any_of(things_.begin(), things_.end(), same)) {
            ::close(thing.fd);
            continue;
        }
        {
            std::lock_guard<std::mutex> guard(held.mutex);
            if (wait == Wait::kYes && held.things.count({thing.device, thing.inode}) != 0) {
                things_.push_back(thing);
                continue;
            }
        }
        bool taken = TryLock(thing.fd, busy_);
        while (busy_ && wait == Wait::kYes && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            taken = TryLock(thing.fd, busy_);
        }
        if (!taken) {
            ::close(thing.fd);
            if (!busy_) continue;  // the system refuses the lock itself: passed over
            Release();
            return;
        }
        thing.owner = true;
        {
            std::lock_guard<std::mutex> guard(held.mutex);
            held.things.insert({thing.device, thing.inode});
        }
        things_.push_back(thing);
    }
}

HostLock::~HostLock() {
    Release();
}

void HostLock::Release() {
    for (const Thing& thing : things_) {
        if (thing.owner) {
            std::lock_guard<std::mutex> guard(HeldHere().mutex);
            HeldHere().things.erase({thing.device, thing.inode});
        }
        ::close(thing.fd);  // closing releases the lock
    }
    things_.clear();
}

}  // namespace platform
