/*
 * Implements DOS directory and name services on the current machine. Each call first resolves the
 * DOS path to an entry carrying its drive, DOS names, host path, existence and whether it lies on
 * a disk image. It then refuses changes on image drives with kWriteProtect, applies the DOS rules,
 * and only then touches the host file system, calling killpoint::Reached() just before each
 * change. Moves go through ResolveMove, which requires an existing source on the same drive as the
 * destination. Failures set the last error and return false or nothing.
 */
#include "platform/machine/directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/killpoint/kill_point.h"
#include "platform/machine/attributes.h"
#include "platform/machine/current_dir.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/host_path.h"
#include "platform/machine/image_drive.h"
#include "platform/machine/machine.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// When Resolve fails, its own error stays set. Only an entry that resolves but does not exist is
// reported as `missing`, so each caller chooses between file-not-found and path-not-found.
std::optional<Resolved> ExistingEntry(std::string_view path, Error missing) {
    auto resolved = Resolve(path);
    if (resolved && !resolved->exists) {
        SetLastError(missing);
        return std::nullopt;
    }
    return resolved;
}

// The error_code form makes a failed query read as "not a directory" instead of throwing.
bool IsDirectory(const fs::path& host) {
    std::error_code ec;
    return fs::is_directory(host, ec);
}

// The two ends of a move within one drive: an existing source and where it goes. Nothing, with
// the last error set, when either cannot be resolved, they lie on different drives, or the
// drive shows a disk image.
struct MoveEnds {
    Resolved from;
    Resolved to;
};

std::optional<MoveEnds> ResolveMove(std::string_view source, std::string_view destination) {
    auto from = ExistingEntry(source, Error::kFileNotFound);
    if (!from) return std::nullopt;
    auto to = Resolve(destination);
    if (!to) return std::nullopt;
    // A move across drives fails with kNotSameDevice, as it does under DOS.
    if (from->dos.drive != to->dos.drive) {
        SetLastError(Error::kNotSameDevice);
        return std::nullopt;
    }
    // Only the source is checked for an image, since the destination is on the same drive.
    if (from->OnImage()) {
        SetLastError(Error::kWriteProtect);
        return std::nullopt;
    }
    return MoveEnds{std::move(*from), std::move(*to)};
}

}  // namespace

bool ChDir(std::string_view path) {
    const auto resolved = ExistingEntry(path, Error::kPathNotFound);
    if (!resolved) return false;
    // On an image drive, the image is asked whether the entry is a directory; otherwise the host
    // is asked.
    const bool directory =
        resolved->OnImage() ? IsImageDirectory(*resolved) : IsDirectory(resolved->host);
    if (!directory) return Fail(Error::kPathNotFound);
    // Only the directory list of the path's own drive changes; a path such as "D:\X" leaves the
    // current drive as it was.
    SetCurrentDirNames(resolved->dos.drive, resolved->dos.names);
    return true;
}

bool MkDir(std::string_view path) {
    const auto resolved = Resolve(path);
    if (!resolved) return false;
    if (resolved->OnImage()) return Fail(Error::kWriteProtect);
    // Any existing entry, whether file or directory, makes the creation fail with kAccessDenied.
    if (resolved->exists) return Fail(Error::kAccessDenied);
    killpoint::Reached();
    // Mode 0777 is still reduced by the process umask.
    if (::mkdir(resolved->host.c_str(), 0777) != 0) return FailFromErrno(errno);
    return true;
}

bool RmDir(std::string_view path) {
    const auto resolved = ExistingEntry(path, Error::kPathNotFound);
    if (!resolved) return false;
    if (resolved->OnImage()) return Fail(Error::kWriteProtect);
    if (resolved->IsRoot() || !IsDirectory(resolved->host)) return Fail(Error::kAccessDenied);
    // Equal name lists mean the target is the current directory of its drive, e.g. C:\SUB while
    // C:'s list is {"SUB"}.
    if (resolved->dos.names == CurrentDirNames(resolved->dos.drive))
        return Fail(Error::kCurrentDirectory);
    // A link to a directory is not a directory DOS could remove.
    if (fs::is_symlink(resolved->host)) return Fail(Error::kAccessDenied);
    killpoint::Reached();
    // A directory that is not empty makes rmdir fail, which is reported as kAccessDenied like
    // every other rmdir failure.
    if (::rmdir(resolved->host.c_str()) != 0) return Fail(Error::kAccessDenied);
    return true;
}

bool Rename(std::string_view oldPath, std::string_view newPath) {
    const auto ends = ResolveMove(oldPath, newPath);
    if (!ends) return false;
    const auto& [from, to] = *ends;
    // The host rename would silently replace an existing name, so existence is refused before the
    // rename is tried.
    if (to.exists || from.IsRoot()) return Fail(Error::kAccessDenied);
    killpoint::Reached();
    if (std::rename(from.host.c_str(), to.host.c_str()) != 0) return Fail(Error::kAccessDenied);
    return true;
}

bool ReplaceFile(std::string_view source, std::string_view destination) {
    const auto ends = ResolveMove(source, destination);
    if (!ends) return false;
    const auto& [from, to] = *ends;
    // Only files can be put in place; a source that is a directory or a root fails.
    if (from.IsRoot() || IsDirectory(from.host)) return Fail(Error::kAccessDenied);
    if (to.exists && (IsDirectory(to.host) || IsReadOnlyFile(to.host)))
        return Fail(Error::kAccessDenied);
    // rename() replaces the destination atomically; removing it first would leave a moment
    // without either file.
    killpoint::Reached();
    if (std::rename(from.host.c_str(), to.host.c_str()) != 0) return FailFromErrno(errno);
    // The folder holding the new name is synced so that the rename itself reaches the disk.
    const int folder = ::open(to.host.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return FailFromErrno(errno);
    // errno is saved before close, which could change it.
    const int synced = ::fsync(folder) == 0 ? 0 : errno;
    ::close(folder);
    // Gives true when fsync succeeded; otherwise sets the error from the saved errno and gives
    // false.
    return synced == 0 || FailFromErrno(synced);
}

bool MoveToFreeName(std::string_view source, std::string_view destination) {
    const auto ends = ResolveMove(source, destination);
    if (!ends) return false;
    const auto& [from, to] = *ends;
    if (from.IsRoot()) return Fail(Error::kAccessDenied);
    if (to.exists) return Fail(Error::kFileExists);
    killpoint::Reached();
    // RENAME_NOREPLACE makes the host refuse a taken name at the moment of renaming, closing the
    // gap after the exists check.
    if (::renameat2(AT_FDCWD, from.host.c_str(), AT_FDCWD, to.host.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS mean the file system or kernel does not offer the flag; any other error
    // ends the call.
    if (errno != EINVAL && errno != ENOSYS) return FailFromErrno(errno);
    // A file system that cannot rename without replacing: a hard link fails just as surely when
    // the name is taken, at the moment it is made.
    if (::link(from.host.c_str(), to.host.c_str()) != 0) return FailFromErrno(errno);
    ::unlink(from.host.c_str());
    return true;
}

bool Remove(std::string_view path) {
    const auto resolved = ExistingEntry(path, Error::kFileNotFound);
    if (!resolved) return false;
    if (resolved->OnImage()) return Fail(Error::kWriteProtect);
    // Directories and read-only files cannot be deleted this way; both fail with kAccessDenied.
    if (IsDirectory(resolved->host) || IsReadOnlyFile(resolved->host))
        return Fail(Error::kAccessDenied);
    killpoint::Reached();
    if (::unlink(resolved->host.c_str()) != 0) return FailFromErrno(errno);
    return true;
}

bool Exists(std::string_view path) {
    const auto resolved = Resolve(path);
    // A path that cannot be resolved counts as absent, and the error set by Resolve stays.
    return resolved && resolved->exists;
}

std::optional<DiskFree> GetDiskFree(int drive) {
    // Drive numbers count from 1 for A:, and 0 takes the current drive.
    const char letter = drive == 0 ? CurrentDrive() : static_cast<char>('A' + drive - 1);
    if (drive < 0 || drive > 26 || letter == 0 || !platform::CurrentMachine().HasDrive(letter)) {
        SetLastError(Error::kInvalidDrive);
        return std::nullopt;
    }
    const auto folder = platform::CurrentMachine().DriveFolder(letter);
    // A drive the machine has but without a folder behind it reports kDriveNotReady.
    if (!folder) {
        SetLastError(Error::kDriveNotReady);
        return std::nullopt;
    }
    // The sizes of an image drive come from the image, not from the host.
    if (const auto image = platform::CurrentMachine().DriveImage(letter))
        return ImageDiskFree(*image);
    struct statvfs vfs {};
    if (::statvfs(folder->c_str(), &vfs) != 0) {
        FailFromErrno(errno);
        return std::nullopt;
    }
    constexpr unsigned long long kClusterBytes = 64ull * 512ull;
    // f_blocks and f_bavail count units of f_frsize; f_bsize is used when f_frsize is zero.
    const unsigned long long unit = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
    // Bytes become whole 32768-byte clusters, capped at kMaxClusters: 1 MiB gives 32 clusters, and
    // 10 GiB (327680 clusters) gives 65526.
    auto clusters = [](unsigned long long bytes) {
        const unsigned long long n = bytes / kClusterBytes;
        return static_cast<WORD>(n > kMaxClusters ? kMaxClusters : n);
    };
    DiskFree free;
    free.sectorsPerCluster = 64;
    free.bytesPerSector = 512;
    free.totalClusters = clusters(static_cast<unsigned long long>(vfs.f_blocks) * unit);
    free.availableClusters = clusters(static_cast<unsigned long long>(vfs.f_bavail) * unit);
    // Available clusters are kept no larger than total clusters.
    if (free.availableClusters > free.totalClusters) free.availableClusters = free.totalClusters;
    return free;
}

}  // namespace dos
