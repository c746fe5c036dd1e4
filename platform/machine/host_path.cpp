#include "platform/machine/host_path.h"

#include <system_error>

#include "platform/base/codepage.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/image_drive.h"
#include "platform/machine/machine.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// Finds the host entry for `name` in `folder`: the spelling in capitals first, else any spelling
// that matches without regard to case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name,
                                  const fs::path& root) {
    std::error_code ec;
    const fs::path direct = folder / HostNameFor(name);
    if (fs::symlink_status(direct, ec).type() != fs::file_type::not_found && !ec &&
        DosNameOf(direct.filename()) == name)
        return direct;
    for (const FolderEntry& entry : ListFolder(folder, root))
        if (entry.name == name) return entry.host;
    return std::nullopt;
}

}  // namespace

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

std::vector<FolderEntry> ListFolder(const fs::path& folder, const fs::path& root) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& host = it->path();
        auto name = DosNameOf(host.filename());
        if (!name || !StaysInside(host, root)) continue;
        entries.push_back(FolderEntry{std::move(*name), host});
    }
    return entries;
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
    std::error_code ec;
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        const bool last = i + 1 == path.names.size();
        if (!fs::is_directory(resolved.host, ec)) {
            SetLastError(Error::kPathNotFound);
            return std::nullopt;
        }
        const auto entry = FindEntry(resolved.host, path.names[i], *root);
        if (!entry) {
            if (!last) {
                SetLastError(Error::kPathNotFound);
                return std::nullopt;
            }
            // A link that leads out of the drive is invisible, so a name not found here can
            // still be a host link of a spelling DOS did not match; creating through it must
            // not escape either.
            resolved.host /= HostNameFor(path.names[i]);
            if (!StaysInside(resolved.host, *root)) {
                SetLastError(Error::kAccessDenied);
                return std::nullopt;
            }
            resolved.exists = false;
            return resolved;
        }
        if (!StaysInside(*entry, *root)) {
            SetLastError(Error::kAccessDenied);
            return std::nullopt;
        }
        resolved.host = *entry;
    }
    return resolved;
}

std::optional<Resolved> Resolve(std::string_view dosPath) {
    const auto full = ParseFullPath(dosPath);
    if (!full) return std::nullopt;
    return Resolve(*full);
}

}  // namespace dos
