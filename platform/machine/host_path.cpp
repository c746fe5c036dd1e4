#include "platform/machine/host_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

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

}  // namespace

std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name,
                                     const fs::path& root) {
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
        Resolved resolved{path, {}, {}, true, std::move(image), std::nullopt};
        if (!ResolveOnImage(resolved)) return std::nullopt;
        return resolved;
    }
    Resolved resolved{path, *root, *root, true, nullptr, std::nullopt};
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        const bool last = i + 1 == path.names.size();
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
        if (S_ISLNK(entry->st.st_mode) &&
            (machine.IsFloppy(path.drive) || !StaysInside(entry->host, *root))) {
            SetLastError(Error::kAccessDenied);
            return std::nullopt;
        }
        if (!last && !IsDirectoryEntry(*entry)) {
            SetLastError(Error::kPathNotFound);
            return std::nullopt;
        }
        resolved.host = std::move(entry->host);
    }
    return resolved;
}

std::optional<Resolved> Resolve(std::string_view dosPath) {
    const auto full = ParseFullPath(dosPath);
    if (!full) return std::nullopt;
    return Resolve(*full);
}

}  // namespace dos
