// The DOS-visible entries of host folders, kept between lookups: a DOS name is matched without
// regard to case, so finding a name the host does not hold in capitals (or does not hold at all)
// needs the folder's whole listing, and listing a folder of hundreds of entries for every name
// made installs quadratic.
//
// A kept listing follows every change to its folder, whoever makes it (the machine, another part
// of this program writing host files directly, another program): the host notifies the cache of
// each entry made, removed or renamed in a watched folder before the call that made it returns,
// and the cache takes in all notifications before it answers. A name that came or went is
// patched into the listing; the listings of a folder and of everything below it are dropped
// when the folder itself is removed or renamed, or when notifications were lost. Where the host
// cannot watch a folder, its listing is not kept: every lookup lists it afresh.
// Listing takes no host call per entry except for symbolic links.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/machine/host_watch.h"
#include "platform/machine/resolved_folders.h"

namespace dos {

// A host entry as DOS sees it.
struct FolderEntry {
    std::string name;  // DOS form
    std::filesystem::path host;
};

class HostFolderCache {
  public:
    HostFolderCache() = default;
    // A copy starts empty: it has no watches of its own.
    HostFolderCache(const HostFolderCache&) {}
    HostFolderCache& operator=(const HostFolderCache& other);
    HostFolderCache(HostFolderCache&&) = default;
    HostFolderCache& operator=(HostFolderCache&&) = default;
    ~HostFolderCache() = default;

    // The entries of `folder` (on the drive whose folder is `root`) that DOS can see, in the
    // order the host lists them. Empty when the folder cannot be listed.
    const std::vector<FolderEntry>& Entries(const std::filesystem::path& folder,
                                            const std::filesystem::path& root);
    // The host entry whose DOS form is `name` (in capitals), if the folder has one, as the
    // notifications taken in so far leave it: call Update first.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& folder,
                                              const std::filesystem::path& root,
                                              const std::string& name);

    // Takes in the notifications that arrived since the last lookup.
    void Update() { TakeNotifications(); }
    // The host folder a walk kept earlier came to (resolved_folders.h), as the notifications
    // taken in so far leave it: call Update first.
    std::optional<std::filesystem::path> ResolvedFolder(const std::filesystem::path& root,
                                                        const std::string& dosFolder);
    // Watches `folder` before a walk that is to be kept looks up a name in it: the watch, or -1
    // when the host cannot watch it.
    int WatchForWalk(const std::filesystem::path& folder);
    // How many notifications were taken in so far. A walk during which this changed is not kept:
    // a change it saw no longer reaches the entry.
    std::uint64_t Notifications() const { return notifications_; }
    // Keeps a walk through real folders whose every folder was watched (WatchForWalk) before the
    // name in it was looked up.
    void KeepResolvedFolder(const std::filesystem::path& root, const std::string& dosFolder,
                            std::filesystem::path host, std::vector<ResolvedFolders::Step> steps);
    // Gives up the watches of a walk that is not kept, where nothing else needs them.
    void AbandonWalk(const std::vector<ResolvedFolders::Step>& steps);

    // How many times a folder was listed from the host (for the cache's own tests).
    std::uint64_t Listings() const { return listings_; }

  private:
    struct Listing {
        int watch = -1;       // the host's watch of the folder; -1: not kept
        bool inOrder = true;  // false once patched: `entries` no longer has the host's order
        std::vector<FolderEntry> entries;
        std::unordered_map<std::string, std::string> dosNameOf;   // host name -> DOS name
        std::unordered_map<std::string, std::string> hostNameOf;  // DOS name -> a host name
        std::uint64_t lastUse = 0;
    };
    using Key = std::pair<std::filesystem::path, std::filesystem::path>;  // folder, root

    // The kept listing of `folder` (made when there is none), after taking in the notifications.
    Listing& Current(const std::filesystem::path& folder, const std::filesystem::path& root);
    // The same without taking in notifications.
    Listing& Kept(const std::filesystem::path& folder, const std::filesystem::path& root);
    void List(const std::filesystem::path& folder, const std::filesystem::path& root,
              Listing& listing);
    void TakeNotifications();
    void Apply(const HostNotification& notification);
    void Forget(std::map<Key, Listing>::iterator it);
    void ForgetAtOrBelow(const std::filesystem::path& path);
    void Release(int watch);

    HostWatch watch_;
    std::map<Key, Listing> folders_;
    ResolvedFolders resolved_;
    std::uint64_t notifications_ = 0;
    std::uint64_t clock_ = 0;
    std::uint64_t listings_ = 0;
};

}  // namespace dos
