// Folders of the drives resolved before (host_path.h), so that a path in one of them needs no
// walk of its own from the drive's folder: which host folder a DOS folder path came to.
//
// An entry holds only while the host reports no change, in any folder on its way, of the name
// taken there: each folder of the walk that made it was watched before the name in it was looked
// at, so a folder on the way that is removed, renamed, swapped for a link, or given a spelling
// that would now answer first, drops the entry before the next lookup. Only walks through real
// folders are kept, never one through a link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/host_watch.h"

namespace dos {

class ResolvedFolders {
  public:
    // One step of a walk: the DOS name looked up in the folder the watch `watch` watches.
    struct Step {
        int watch;
        std::string name;
    };

    // The host folder the DOS folder `dosFolder` (its names in DOS form, joined by '\') of the
    // drive whose folder is `root` came to, if kept.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& root,
                                              const std::string& dosFolder);
    // Keeps the walk `steps` from `root` to `host`; the watches no entry uses any more (of an
    // entry dropped to make room).
    std::vector<int> Keep(const std::filesystem::path& root, const std::string& dosFolder,
                          std::filesystem::path host, std::vector<Step> steps);
    // Drops every entry the notification may concern; the watches no entry uses any more.
    std::vector<int> Apply(const HostNotification& notification);
    // Whether an entry depends on the watch.
    bool Uses(int watch) const;

  private:
    struct Entry {
        std::filesystem::path host;
        std::vector<Step> steps;
        std::uint64_t lastUse = 0;
    };
    // The drive folder's host text and the DOS folder: texts compare faster than host paths.
    using Key = std::pair<std::string, std::string>;

    std::vector<int> Drop(std::map<Key, Entry>::iterator it);

    std::map<Key, Entry> entries_;
    std::uint64_t clock_ = 0;
};

}  // namespace dos
