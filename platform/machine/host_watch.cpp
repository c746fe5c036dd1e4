/*
 * Wraps one inotify descriptor, made by the first Add and closed on destruction or when a move
 * replaces it. Add registers folders on it, Remove drops them, and Take drains the queued events
 * without blocking and turns them into HostNotification values. Once making the descriptor has
 * failed, unavailable_ keeps later calls from trying again, so every Add then returns -1.
 */
#include "platform/machine/host_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace dos {

HostWatch::HostWatch(HostWatch&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), unavailable_(other.unavailable_) {}

// The self check keeps a self-move from closing the descriptor it would then keep.
HostWatch& HostWatch::operator=(HostWatch&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        unavailable_ = other.unavailable_;
    }
    return *this;
}

HostWatch::~HostWatch() {
    if (fd_ >= 0) ::close(fd_);
}

int HostWatch::Add(const std::filesystem::path& folder) {
    if (fd_ < 0 && !unavailable_) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // Without notifications (too many watchers on the host), nothing is kept.
        unavailable_ = fd_ < 0;
    }
    if (fd_ < 0) return -1;
    // IN_ONLYDIR makes the watch fail on anything that is not a directory; the two *_SELF bits are
    // what Take reports as kFolderGone.
    constexpr std::uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    const int watch = ::inotify_add_watch(fd_, folder.c_str(), kMask);
    return watch < 0 ? -1 : watch;
}

void HostWatch::Remove(int watch) {
    if (fd_ >= 0 && watch >= 0) ::inotify_rm_watch(fd_, watch);
}

std::vector<HostNotification> HostWatch::Take() {
    std::vector<HostNotification> notifications;
    if (fd_ < 0) return notifications;
    // 16384 bytes is more than one event with the longest name needs, so a read never fails for
    // too small a buffer; the outer loop reads again until the queue is empty.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        // The descriptor is non-blocking: once the queue is empty read returns -1 with EAGAIN,
        // which ends the loop; an interrupted read is retried.
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // EAGAIN: nothing more has come
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            // The fixed header is copied out; the name follows it in event.len bytes padded with
            // NULs, hence strnlen below.
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            // The cursor moves on before the event is classified, so events that produce no
            // notification are still skipped over.
            at += static_cast<ssize_t>(sizeof event + event.len);
            using Kind = HostNotification::Kind;
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                notifications.push_back({Kind::kLost, -1, {}});
            } else if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) !=
                       0) {
                notifications.push_back({Kind::kFolderGone, event.wd, {}});
            } else if (event.len != 0) {
                const Kind kind = (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0 ? Kind::kEntryCame
                                                                                : Kind::kEntryWent;
                notifications.push_back(
                    {kind, event.wd, std::string(name, ::strnlen(name, event.len))});
            }
        }
    }
    return notifications;
}

}  // namespace dos
