// DOS directory services on the current machine: change, create and remove directories,
// rename and delete files, free space. Each returns false (or nothing) on failure and sets the
// last error (dos_error.h) as DOS would: a new name that exists already, a read-only file to
// delete, a directory that is not empty all fail with kAccessDenied.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/win_types.h"

namespace dos {

// Makes `path` the current directory of its drive (the current drive stays as it is).
bool ChDir(std::string_view path);
bool MkDir(std::string_view path);
// Removes an empty directory that is neither a root nor the current directory of its drive.
bool RmDir(std::string_view path);
// Renames or moves a file or directory within one drive; the new name must not exist.
bool Rename(std::string_view oldPath, std::string_view newPath);
// Puts the file `source` in the place of the file `destination` on the same drive in one step,
// whether `destination` exists or not: at every moment the destination has its old bytes or
// the new ones. A destination that is a directory or read-only fails with kAccessDenied. The
// change of the folder is written through to the disk before this returns.
bool ReplaceFile(std::string_view source, std::string_view destination);
// Moves the file `source` to the name `destination` on the same drive in one step, only while
// no entry has that name: one that is there, or appears meanwhile, is never replaced and the
// call fails with kFileExists. Nothing is written through to the disk: the name was free, so
// whatever a crash leaves under it, nothing that was there before is lost.
bool MoveToFreeName(std::string_view source, std::string_view destination);
// Deletes a file (not a directory, not a read-only file).
bool Remove(std::string_view path);
// True when `path` names an existing file or directory.
bool Exists(std::string_view path);

// Free space as DOS reports it. The host's sizes are shown in clusters of 32 KiB (64 sectors
// of 512 bytes) and capped at 65526 clusters, the largest DOS drive (just under 2 GiB), so that
// clusters x sectors x bytes never overflows 32 bits, signed or not.
struct DiskFree {
    WORD totalClusters = 0;
    WORD availableClusters = 0;
    WORD sectorsPerCluster = 0;
    WORD bytesPerSector = 0;
};
inline constexpr WORD kMaxClusters = 65526;
// `drive`: 0 = the current drive, 1 = A:, 2 = B:, ...
std::optional<DiskFree> GetDiskFree(int drive);

}  // namespace dos
