#include "platform/machine/host_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/image_drive.h"
#include "platform/machine/machine.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// A host entry found for a DOS name, with what the host says of the entry itself.
struct HostEntry {
    fs::path host;
    struct stat st {};
};

// `nothingInCapitals` tells whether the host has no entry at all under the spelling in capitals.
std::optional<HostEntry> LookUp(const fs::path& folder, const std::string& name,
                                const fs::path& root, bool& nothingInCapitals) {
    // Most names are held in capitals, as the machine makes them: one look at that spelling
    // answers without a listing.
    HostEntry found;
    found.host = folder / HostNameFor(name);
    const bool there = ::lstat(found.host.c_str(), &found.st) == 0;
    nothingInCapitals = !there && errno == ENOENT;
    if (there && DosNameOf(found.host.filename()) == name) return found;
    auto listed = platform::MachineFolderCache().Find(folder, root, name);
    if (!listed || ::lstat(listed->c_str(), &found.st) != 0) return std::nullopt;
    found.host = std::move(*listed);
    return found;
}

// A directory, or a link to one.
bool IsDirectoryEntry(const HostEntry& entry) {
    struct stat st = entry.st;
    if (S_ISLNK(st.st_mode) && ::stat(entry.host.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode);
}

// The first `count` names of `path`, joined by backslashes.
std::string JoinedNames(const FullPath& path, std::size_t count) {
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0) joined += '\\';
        joined += path.names[i];
    }
    return joined;
}

// A walk from a drive's folder that is to be kept: the folders it watched and the names it took
// in them. Given up, with its watches, unless kept.
class Walk {
  public:
    explicit Walk(HostFolderCache& folders)
        : folders_(folders), notifications_(folders.Notifications()) {}
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() { folders_.AbandonWalk(steps); }

    // Kept only when no notification was taken in meanwhile (it may have told of a change the
    // walk saw, and would not reach the entry).
    void KeepAs(const fs::path& root, const std::string& dosFolder, const fs::path& host) {
        if (folders_.Notifications() != notifications_) return;
        folders_.KeepResolvedFolder(root, dosFolder, host, std::exchange(steps, {}));
    }

    std::vector<ResolvedFolders::Step> steps;

  private:
    HostFolderCache& folders_;
    std::uint64_t notifications_;
};

}  // namespace

std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name,
                                     const fs::path& root) {
    platform::MachineFolderCache().Update();
    bool nothingInCapitals = false;
    auto found = LookUp(folder, name, root, nothingInCapitals);
    if (!found) return std::nullopt;
    return std::move(found->host);
}

const std::vector<FolderEntry>& ListFolder(const fs::path& folder, const fs::path& root) {
    return platform::MachineFolderCache().Entries(folder, root);
}

std::optional<std::string> DosNameOf(const fs::path& hostName) {
    std::string ansi;
    if (!codepage::Utf8ToAnsiExact(hostName.native(), ansi)) return std::nullopt;
    auto normal = NormalizeName(ansi);
    // A name that DOS would have to cut is not a DOS name.
    if (!normal || !codepage::AnsiEqualNoCase(*normal, ansi)) return std::nullopt;
    return normal;
}

fs::path HostNameFor(std::string_view dosName) {
    return fs::path(codepage::AnsiToUtf8(codepage::AnsiUpper(dosName)));
}

bool StaysInside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return true;
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path relative = target.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<Resolved> Resolve(const FullPath& path) {
    const platform::Machine& machine = platform::CurrentMachine();
    const auto root = machine.DriveFolder(path.drive);
    if (!root) {
        SetLastError(machine.HasDrive(path.drive) ? Error::kDriveNotReady : Error::kInvalidDrive);
        return std::nullopt;
    }
    if (auto image = machine.DriveImage(path.drive)) {
        Resolved resolved{path, {}, {}, true, false, std::move(image), std::nullopt};
        if (!ResolveOnImage(resolved)) return std::nullopt;
        return resolved;
    }
    Resolved resolved{path, *root, *root, true, false, nullptr, std::nullopt};
    const std::size_t count = path.names.size();
    // The folder that holds the last name is most often one an earlier walk came through: a
    // name in it is looked up there at once. Otherwise the walk goes from the drive's folder, and
    // is kept for the next time when it passes real folders only.
    HostFolderCache& folders = platform::MachineFolderCache();
    std::size_t first = 0;
    std::string folderKey;
    std::optional<Walk> walk;
    folders.Update();
    if (count >= 1) {
        // The path may name such a folder itself.
        if (auto host = folders.ResolvedFolder(*root, JoinedNames(path, count))) {
            resolved.host = std::move(*host);
            resolved.knownFolder = true;
            return resolved;
        }
    }
    if (count >= 2) {
        folderKey = JoinedNames(path, count - 1);
        if (auto host = folders.ResolvedFolder(*root, folderKey)) {
            resolved.host = std::move(*host);
            first = count - 1;
        } else {
            walk.emplace(folders);
        }
    }
    for (std::size_t i = first; i < count; ++i) {
        const bool last = i + 1 == count;
        // Watched before the look, so that a change after it drops what the walk keeps.
        const int watch = walk && !last ? folders.WatchForWalk(resolved.host) : -1;
        bool nothingInCapitals = false;
        auto entry = LookUp(resolved.host, path.names[i], *root, nothingInCapitals);
        if (!entry) {
            // Nothing is found in a drive folder that is missing or not a folder; it is looked
            // at only for a name right in it, not for every path.
            std::error_code ec;
            if (!last || (i == 0 && !fs::is_directory(*root, ec))) {
                SetLastError(Error::kPathNotFound);
                return std::nullopt;
            }
            // A link that leads out of the drive is invisible, so a name not found here can
            // still be a host link of a spelling DOS did not match; creating through it must
            // not escape either.
            resolved.host /= HostNameFor(path.names[i]);
            if (!nothingInCapitals && !StaysInside(resolved.host, *root)) {
                SetLastError(Error::kAccessDenied);
                return std::nullopt;
            }
            resolved.exists = false;
            return resolved;
        }
        // A floppy holds no links: one in a disk folder is not followed (`L -> .` would make
        // the disk endless).
        const bool link = S_ISLNK(entry->st.st_mode);
        if (link && (machine.IsFloppy(path.drive) || !StaysInside(entry->host, *root))) {
            SetLastError(Error::kAccessDenied);
            return std::nullopt;
        }
        if (!last && !IsDirectoryEntry(*entry)) {
            SetLastError(Error::kPathNotFound);
            return std::nullopt;
        }
        resolved.host = std::move(entry->host);
        resolved.knownFolder = S_ISDIR(entry->st.st_mode);
        if (walk && !last) {
            if (watch < 0 || link) {
                walk.reset();
            } else {
                walk->steps.push_back({watch, path.names[i]});
                if (i + 2 == count) walk->KeepAs(*root, folderKey, resolved.host);
            }
        }
    }
    return resolved;
}

std::optional<Resolved> Resolve(std::string_view dosPath) {
    const auto full = ParseFullPath(dosPath);
    if (!full) return std::nullopt;
    return Resolve(*full);
}

}  // namespace dos
