/*
 * Keeps, for each (folder, drive root) pair, the DOS names of a host folder's entries in both
 * directions, each listing tied to a host watch. Public lookups first take in pending
 * notifications, then use the kept listing, listing the folder again only when it is new,
 * unwatched or patched. Notifications patch the name maps of the listings that share their watch,
 * and drop listings at or below a folder that changed or went. A lost notification drops every
 * listing. Listings and kept walks share watches, and a watch is removed from the host only when
 * neither still uses it.
 */
#include "platform/machine/host_folder_cache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/machine/host_path.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// Beyond this many folders, the listing used longest ago is dropped.
constexpr std::size_t kMaxFolders = 64;

// Lets List's unique_ptr close the stream on each return once opendir succeeded.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Matches at a '/' boundary, so "/a/b" and "/a/b/c" are at or below "/a/b", but "/a/bc" is not.
bool IsAtOrBelow(const fs::path& path, const fs::path& folder) {
    const std::string& p = path.native();
    const std::string& f = folder.native();
    return p.compare(0, f.size(), f) == 0 && (p.size() == f.size() || p[f.size()] == '/');
}

}  // namespace

// Assignment empties this cache instead of copying, just as a copy starts empty, so no listing
// refers to another cache's watches.
HostFolderCache& HostFolderCache::operator=(const HostFolderCache& other) {
    if (this != &other) *this = HostFolderCache();
    return *this;
}

const std::vector<FolderEntry>& HostFolderCache::Entries(const fs::path& folder,
                                                         const fs::path& root) {
    Listing& listing = Current(folder, root);
    // Apply patches only the name maps, never `entries`, so a patched listing is listed again
    // before its entries are returned.
    if (!listing.inOrder) List(folder, root, listing);
    return listing.entries;
}

std::optional<fs::path> HostFolderCache::Find(const fs::path& folder, const fs::path& root,
                                              const std::string& name) {
    // Uses Kept, not Current, so the answer reflects only notifications already taken in, and
    // hostNameOf answers even for a patched listing.
    const Listing& listing = Kept(folder, root);
    const auto found = listing.hostNameOf.find(name);
    if (found == listing.hostNameOf.end()) return std::nullopt;
    return folder / found->second;
}

std::optional<fs::path> HostFolderCache::ResolvedFolder(const fs::path& root,
                                                        const std::string& dosFolder) {
    return resolved_.Find(root, dosFolder);
}

int HostFolderCache::WatchForWalk(const fs::path& folder) {
    return watch_.Add(folder);
}

void HostFolderCache::KeepResolvedFolder(const fs::path& root, const std::string& dosFolder,
                                         fs::path host, std::vector<ResolvedFolders::Step> steps) {
    for (int watch : resolved_.Keep(root, dosFolder, std::move(host), std::move(steps)))
        Release(watch);
}

void HostFolderCache::AbandonWalk(const std::vector<ResolvedFolders::Step>& steps) {
    for (const ResolvedFolders::Step& step : steps)
        if (!resolved_.Uses(step.watch)) Release(step.watch);
}

HostFolderCache::Listing& HostFolderCache::Current(const fs::path& folder, const fs::path& root) {
    TakeNotifications();
    return Kept(folder, root);
}

HostFolderCache::Listing& HostFolderCache::Kept(const fs::path& folder, const fs::path& root) {
    Key key{folder, root};
    auto found = folders_.find(key);
    if (found == folders_.end()) {
        // Evicts the least recently used listing by a linear scan of lastUse.
        if (folders_.size() >= kMaxFolders) {
            auto oldest = folders_.begin();
            for (auto it = folders_.begin(); it != folders_.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            Forget(oldest);
        }
        found = folders_.emplace(std::move(key), Listing{}).first;
        List(folder, root, found->second);
    } else if (found->second.watch < 0) {
        List(folder, root, found->second);
    }
    // clock_ rises by one per lookup, so a smaller lastUse always means an older use.
    found->second.lastUse = ++clock_;
    return found->second;
}

void HostFolderCache::List(const fs::path& folder, const fs::path& root, Listing& listing) {
    ++listings_;
    listing.entries.clear();
    listing.dosNameOf.clear();
    listing.hostNameOf.clear();
    listing.inOrder = true;
    // Watched before it is read, so that no change after the reading goes unnoticed.
    if (listing.watch < 0) listing.watch = watch_.Add(folder);
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    // A folder that cannot be opened leaves an empty listing, which keeps any watch already added.
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string hostName = entry->d_name;
        if (hostName == "." || hostName == "..") continue;
        auto name = DosNameOf(fs::path(hostName));
        if (!name) continue;
        fs::path host = folder / hostName;
        // Only a link can lead out of the drive; other entries need no look of their own.
        if ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && !StaysInside(host, root))
            continue;
        // emplace keeps the first spelling. For "readme.txt" then "README.TXT", both map to
        // README.TXT in dosNameOf, but hostNameOf keeps "readme.txt" only.
        listing.dosNameOf.emplace(hostName, *name);
        listing.hostNameOf.emplace(*name, hostName);
        listing.entries.push_back(FolderEntry{std::move(*name), std::move(host)});
    }
}

void HostFolderCache::TakeNotifications() {
    for (const HostNotification& notification : watch_.Take()) Apply(notification);
}

void HostFolderCache::Apply(const HostNotification& notification) {
    using Kind = HostNotification::Kind;
    ++notifications_;
    // Kept walks that this notification invalidates give back their watches where no listing uses
    // them.
    for (int watch : resolved_.Apply(notification)) Release(watch);
    if (notification.kind == Kind::kLost) {
        while (!folders_.empty()) Forget(folders_.begin());
        return;
    }
    // The keys are collected first because ForgetAtOrBelow erases from folders_ while the loop
    // runs.
    std::vector<Key> watched;
    for (const auto& [key, listing] : folders_)
        if (listing.watch == notification.watch) watched.push_back(key);
    for (const Key& key : watched) {
        const fs::path& folder = key.first;
        if (notification.kind == Kind::kFolderGone) {
            // A folder renamed keeps the watches of the folders below it, but not their paths.
            ForgetAtOrBelow(folder);
            continue;
        }
        // An entry that came or went takes with it what was kept of the folder of that name.
        ForgetAtOrBelow(folder / notification.name);
        const auto found = folders_.find(key);
        if (found == folders_.end()) continue;
        Listing& listing = found->second;
        listing.inOrder = false;
        // The entry's old DOS name goes, and, when it is still there, comes again as it is now.
        if (const auto old = listing.dosNameOf.find(notification.name);
            old != listing.dosNameOf.end()) {
            const std::string dosName = old->second;
            // The map sizes differ only when two host spellings share one DOS name.
            const bool spelledTwice = listing.dosNameOf.size() != listing.hostNameOf.size();
            listing.dosNameOf.erase(old);
            if (const auto chosen = listing.hostNameOf.find(dosName);
                chosen != listing.hostNameOf.end() && chosen->second == notification.name) {
                listing.hostNameOf.erase(chosen);
                // When the removed spelling was the chosen one, the first other spelling found
                // takes its place.
                if (spelledTwice)
                    for (const auto& [hostName, other] : listing.dosNameOf)
                        if (other == dosName) {
                            listing.hostNameOf.emplace(dosName, hostName);
                            break;
                        }
            }
        }
        // A removal ends here; only an entry that came is entered again.
        if (notification.kind != Kind::kEntryCame) continue;
        auto dosName = DosNameOf(fs::path(notification.name));
        const fs::path host = folder / notification.name;
        struct stat st {};
        // lstat looks at a link itself; an entry already gone again is not added.
        if (!dosName || ::lstat(host.c_str(), &st) != 0) continue;
        // As in List, a link that leads out of the drive stays invisible.
        if (S_ISLNK(st.st_mode) && !StaysInside(host, key.second)) continue;
        listing.dosNameOf.emplace(notification.name, *dosName);
        listing.hostNameOf.emplace(std::move(*dosName), notification.name);
    }
}

void HostFolderCache::Forget(std::map<Key, Listing>::iterator it) {
    const int watch = it->second.watch;
    folders_.erase(it);
    // The watch is kept while a kept walk still needs it.
    if (!resolved_.Uses(watch)) Release(watch);
}

void HostFolderCache::Release(int watch) {
    if (watch < 0) return;
    // A watch shared with another listing stays; callers check resolved_ themselves.
    for (const auto& [key, listing] : folders_)
        if (listing.watch == watch) return;
    watch_.Remove(watch);
}

void HostFolderCache::ForgetAtOrBelow(const fs::path& path) {
    for (auto it = folders_.begin(); it != folders_.end();) {
        // The next iterator is taken before Forget erases the current one.
        auto next = std::next(it);
        if (IsAtOrBelow(it->first.first, path)) Forget(it);
        it = next;
    }
}

}  // namespace dos
