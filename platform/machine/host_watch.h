// Notifications from the host of changes to the entries of folders (inotify): which entries
// came and went, and which watched folders went away. A notification is queued before the call
// that made the change returns, so a change made before Take is among what Take returns.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dos {

struct HostNotification {
    enum class Kind {
        kEntryCame,   // `name` was made in, or renamed into, the folder
        kEntryWent,   // `name` was removed from, or renamed out of, the folder
        kFolderGone,  // the folder itself was removed or renamed; its watch has ended
        kLost,        // notifications were lost: nothing watched can be trusted (watch is -1)
    };
    Kind kind;
    int watch;
    std::string name;
};

class HostWatch {
  public:
    HostWatch() = default;
    HostWatch(const HostWatch&) = delete;
    HostWatch& operator=(const HostWatch&) = delete;
    HostWatch(HostWatch&& other) noexcept;
    HostWatch& operator=(HostWatch&& other) noexcept;
    ~HostWatch();

    // Starts watching the entries of `folder`. The watch's number (the same for two paths of
    // one folder), or -1 when the host cannot watch it.
    int Add(const std::filesystem::path& folder);
    // Stops a watch; its kFolderGone notification still comes.
    void Remove(int watch);
    // The notifications that arrived since the last call, in the order of the changes.
    std::vector<HostNotification> Take();

  private:
    int fd_ = -1;
    bool unavailable_ = false;
};

}  // namespace dos
