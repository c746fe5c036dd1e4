/*
 * Caches the host folder each DOS folder path of a drive resolved to, keyed by the drive root's
 * text and the DOS folder, together with the watched walk steps that produced it. Find stamps an
 * entry with a rising use counter. Keep evicts the least recently used entry once 64 are held.
 * Apply drops every entry whose steps a host notification touches. Each removal returns the
 * watches no remaining entry uses, so the caller can release them.
 */
#include "platform/machine/resolved_folders.h"

#include <algorithm>

#include "platform/machine/host_path.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// Beyond this many folders, the one used longest ago is dropped.
constexpr std::size_t kMaxFolders = 64;

}  // namespace

std::optional<fs::path> ResolvedFolders::Find(const fs::path& root, const std::string& dosFolder) {
    const auto found = entries_.find(Key{root.native(), dosFolder});
    if (found == entries_.end()) return std::nullopt;
    // Bumping the counter makes this entry the most recently used, protecting it from eviction.
    found->second.lastUse = ++clock_;
    return found->second.host;
}

std::vector<int> ResolvedFolders::Keep(const fs::path& root, const std::string& dosFolder,
                                       fs::path host, std::vector<Step> steps) {
    std::vector<int> released;
    // The entry is evicted before inserting, keeping the count at 64 or below.
    if (entries_.size() >= kMaxFolders) {
        const auto oldest = std::min_element(
            entries_.begin(), entries_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        released = Drop(oldest);
    }
    entries_.insert_or_assign(Key{root.native(), dosFolder},
                              Entry{std::move(host), std::move(steps), ++clock_});
    return released;
}

std::vector<int> ResolvedFolders::Apply(const HostNotification& notification) {
    using Kind = HostNotification::Kind;
    std::vector<int> released;
    // A name DOS cannot see answers for no step.
    std::optional<std::string> name;
    // A came or went notification concerns only steps that looked up that name; other kinds
    // concern every step on the watch, and kLost concerns every entry.
    if (notification.kind == Kind::kEntryCame || notification.kind == Kind::kEntryWent) {
        name = DosNameOf(fs::path(notification.name));
        // A host name with no DOS form drops nothing.
        if (!name) return released;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The next iterator is taken first, because Drop erases the current one.
        const auto next = std::next(it);
        const bool concerned =
            notification.kind == Kind::kLost ||
            std::any_of(it->second.steps.begin(), it->second.steps.end(), [&](const Step& step) {
                return step.watch == notification.watch && (!name || step.name == *name);
            });
        if (concerned)
            for (int watch : Drop(it)) released.push_back(watch);
        it = next;
    }
    return released;
}

bool ResolvedFolders::Uses(int watch) const {
    for (const auto& [key, entry] : entries_)
        for (const Step& step : entry.steps)
            if (step.watch == watch) return true;
    return false;
}

std::vector<int> ResolvedFolders::Drop(std::map<Key, Entry>::iterator it) {
    // The steps are moved out before erasing, so Uses checks only the remaining entries. Each
    // watch is listed once, and only when no other entry still uses it.
    std::vector<Step> steps = std::move(it->second.steps);
    entries_.erase(it);
    std::vector<int> released;
    for (const Step& step : steps)
        if (!Uses(step.watch) &&
            std::find(released.begin(), released.end(), step.watch) == released.end())
            released.push_back(step.watch);
    return released;
}

}  // namespace dos
