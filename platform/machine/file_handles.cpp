/*
 * Implements DOS file handles over a table kept in the process machine state: handle h lives in
 * slot h - kFirstHandle, and an empty pointer marks a free slot. An OpenFile holds either a host
 * descriptor or, on a disk-image drive, the image, the opened image entry and a position of its
 * own. The opening calls resolve the DOS path, apply the DOS rules, open on the host and Add the
 * result. Read, Write, Seek, Close and the time calls find the entry by handle and branch between
 * image and host. A DOS time set on a handle is remembered and applied again at Close when a later
 * write has moved the host's modification time.
 */
#include "platform/machine/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/killpoint/kill_point.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/host_path.h"
#include "platform/machine/image_drive.h"
#include "platform/machine/machine_state.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

int NoHandle(Error error) {
    SetLastError(error);
    return kNoHandle;
}

long NoCount(Error error) {
    SetLastError(error);
    return -1;
}

int NoHandleFromErrno(int hostErrno) {
    FailFromErrno(hostErrno);
    return kNoHandle;
}

std::vector<std::unique_ptr<OpenFile>>& Table() {
    return platform::ProcessMachineState().files;
}

OpenFile* Find(int handle) {
    // Handles outside the range give nullptr before the table is indexed; a free slot gives
    // nullptr as well.
    if (handle < kFirstHandle || handle > kLastHandle) return nullptr;
    return Table()[static_cast<std::size_t>(handle - kFirstHandle)].get();
}

int Add(std::unique_ptr<OpenFile> file) {
    auto& table = Table();
    // The lowest free slot is used, so a handle that was just closed is the next one given out.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = std::move(file);
            return kFirstHandle + static_cast<int>(i);
        }
    }
    // With no free slot, `file` goes out of scope here, and ~OpenFile closes its descriptor.
    SetLastError(Error::kTooManyOpenFiles);
    return kNoHandle;
}

int Add(int fd, int mode) {
    auto file = std::make_unique<OpenFile>();
    file->fd = fd;
    file->mode = mode;
    return Add(std::move(file));
}

// Opens an existing entry of a disk image for reading.
int OpenOnImage(const Resolved& resolved, int mode) {
    // The checks run in order: a missing entry, then a directory, then any mode other than read.
    if (!resolved.exists) return NoHandle(Error::kFileNotFound);
    if (IsImageDirectory(resolved)) return NoHandle(Error::kAccessDenied);
    if (mode != kOpenRead) return NoHandle(Error::kWriteProtect);
    auto file = std::make_unique<OpenFile>();
    file->image = resolved.image;
    file->imageFile = resolved.image->OpenFile(*resolved.entry);
    return Add(std::move(file));
}

long ReadOnImage(OpenFile& file, void* buffer, std::size_t count) {
    const auto read = file.image->ReadFile(
        file.imageFile, file.position,
        std::span(static_cast<std::uint8_t*>(buffer), std::min<std::size_t>(count, LONG_MAX)));
    if (!read) return NoCount(Error::kReadFault);
    file.position += *read;
    return static_cast<long>(*read);
}

long SeekOnImage(OpenFile& file, long offset, int origin) {
    // Origin 0 counts from the start, 1 from the current position and 2 from the entry's size;
    // Seek has already limited the origin to 0 to 2.
    const long long base = origin == 0   ? 0
                           : origin == 1 ? static_cast<long long>(file.position)
                                         : static_cast<long long>(file.imageFile.entry.size);
    const long long position = base + offset;
    // A result outside 0 to 0x7FFFFFFF fails and leaves the position unchanged: at 100, an offset
    // of -200 from origin 1 gives -100 and kInvalidFunction.
    if (position < 0 || position > 0x7FFFFFFF) return NoCount(Error::kInvalidFunction);
    file.position = static_cast<std::uint64_t>(position);
    return static_cast<long>(position);
}

// The entry of an open file in /proc, through which a file without a name gets one.
std::string ProcEntry(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

bool IsDirectory(const fs::path& host) {
    std::error_code ec;
    return fs::is_directory(host, ec);
}

}  // namespace

OpenFile::~OpenFile() {
    if (fd >= 0) ::close(fd);
}

int Open(std::string_view path, int mode) {
    // Only the low three bits select the access mode, and higher bits are ignored. Modes 0 to 2
    // then index kFlags below.
    mode &= 0x07;
    if (mode > kOpenReadWrite) return NoHandle(Error::kInvalidAccess);
    const auto resolved = Resolve(path);
    if (!resolved) return kNoHandle;
    // The image branch comes before the exists check because OpenOnImage reports its own errors.
    if (resolved->OnImage()) return OpenOnImage(*resolved, mode);
    if (!resolved->exists) return NoHandle(Error::kFileNotFound);
    if (IsDirectory(resolved->host)) return NoHandle(Error::kAccessDenied);
    // A read-only file refuses writing access by its DOS attribute before the host is asked.
    if (mode != kOpenRead && IsReadOnlyFile(resolved->host)) return NoHandle(Error::kAccessDenied);
    static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    const int fd = ::open(resolved->host.c_str(), kFlags[mode] | O_CLOEXEC);
    if (fd < 0) return NoHandleFromErrno(errno);
    return Add(fd, mode);
}

int Create(std::string_view path, unsigned attributes) {
    // Only the read-only, hidden, system and archive bits may be given; any other bit fails with
    // kAccessDenied.
    if ((attributes & ~(kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive)) != 0)
        return NoHandle(Error::kAccessDenied);
    const auto resolved = Resolve(path);
    if (!resolved) return kNoHandle;
    if (resolved->OnImage()) return NoHandle(Error::kWriteProtect);
    if (resolved->exists && (IsDirectory(resolved->host) || IsReadOnlyFile(resolved->host)))
        return NoHandle(Error::kAccessDenied);
    // An existing file is truncated. A new one is created with O_EXCL, so a file that appeared
    // since the lookup makes open fail instead of being taken over.
    const int flags = resolved->exists ? O_RDWR | O_TRUNC : O_RDWR | O_CREAT | O_EXCL;
    killpoint::Reached();
    const int fd = ::open(resolved->host.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return NoHandleFromErrno(errno);
    // When the attributes cannot be set, the descriptor is closed and no handle is given.
    if (attributes != kAttrNormal && !SetHostAttributes(resolved->host, attributes)) {
        ::close(fd);
        return kNoHandle;
    }
    return Add(fd, kOpenReadWrite);
}

int CreateNewFile(std::string_view path) {
    const auto resolved = Resolve(path);
    if (!resolved) return kNoHandle;
    if (resolved->OnImage()) return NoHandle(Error::kWriteProtect);
    if (resolved->exists) return NoHandle(Error::kFileExists);
    // Exclusive and not through a link: whatever appeared under the name since the lookup (a
    // file, a link planted to lead elsewhere) makes the creation fail instead of being used.
    killpoint::Reached();
    const int fd =
        ::open(resolved->host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return NoHandleFromErrno(errno);
    const int handle = Add(fd, kOpenReadWrite);
    // With no free slot, the file just created is removed again; Add has set kTooManyOpenFiles,
    // and the descriptor was closed with the entry.
    if (handle == kNoHandle) ::unlink(resolved->host.c_str());
    return handle;
}

int CreateUnnamedFile(std::string_view folder) {
    const auto resolved = Resolve(folder);
    if (!resolved) return kNoHandle;
    if (resolved->OnImage()) return NoHandle(Error::kWriteProtect);
    if (!resolved->exists) return NoHandle(Error::kPathNotFound);
    // O_TMPFILE makes a file without a name in the folder; it disappears at close unless
    // LinkNewFile gives it one.
    const int fd = ::open(resolved->host.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A file system (or a kernel) without unnamed files.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return NoHandle(Error::kInvalidFunction);
        return NoHandleFromErrno(errno);
    }
    // The name comes through the handle's entry in /proc; without it the file could not get one.
    // Whether /proc is there is asked once.
    std::optional<bool>& procListsOpenFiles = platform::ProcessMachineState().procListsOpenFiles;
    // The check is made once per process, against the first such descriptor, and cached in the
    // process machine state.
    if (!procListsOpenFiles) procListsOpenFiles = ::access(ProcEntry(fd).c_str(), F_OK) == 0;
    // Without /proc the file could never get a name, so it is closed, which discards it.
    if (!*procListsOpenFiles) {
        ::close(fd);
        return NoHandle(Error::kInvalidFunction);
    }
    return Add(fd, kOpenReadWrite);
}

bool LinkNewFile(int handle, std::string_view path) {
    OpenFile* file = Find(handle);
    // Handles on image files have no host file to link.
    if (file == nullptr || file->image) return Fail(Error::kInvalidHandle);
    const auto to = Resolve(path);
    if (!to) return false;
    if (to->OnImage()) return Fail(Error::kWriteProtect);
    if (to->exists) return Fail(Error::kFileExists);
    killpoint::Reached();
    // A link fails when the name is taken, at the moment it is made. Made from the handle itself
    // where the host allows it (a privileged process), else through the handle's entry in /proc.
    bool& fromHandle = platform::ProcessMachineState().linksFromHandles;
    // Once linking from the handle is refused for want of privilege, the flag stays cleared for
    // the process, and only the /proc route is tried.
    if (fromHandle) {
        if (::linkat(file->fd, "", AT_FDCWD, to->host.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno != ENOENT && errno != EPERM && errno != EINVAL) return FailFromErrno(errno);
        // Refused for want of the privilege (ENOENT, as a name that is taken never is).
        fromHandle = false;
    }
    // AT_SYMLINK_FOLLOW makes linkat follow the /proc entry to the open file itself instead of
    // linking the entry.
    if (::linkat(AT_FDCWD, ProcEntry(file->fd).c_str(), AT_FDCWD, to->host.c_str(),
                 AT_SYMLINK_FOLLOW) != 0)
        return FailFromErrno(errno);
    return true;
}

long Read(int handle, void* buffer, std::size_t count) {
    OpenFile* file = Find(handle);
    if (file == nullptr) return NoCount(Error::kInvalidHandle);
    if (file->mode == kOpenWrite) return NoCount(Error::kAccessDenied);
    if (file->image) return ReadOnImage(*file, buffer, count);
    // The count is capped so the result fits a long.
    if (count > LONG_MAX) count = LONG_MAX;
    std::size_t done = 0;
    // Reads repeat until count bytes or the end of the file, so a short read from the host does
    // not end the call early; EINTR is retried.
    while (done < count) {
        const ssize_t n = ::read(file->fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return NoCount(Error::kReadFault);
        // At the end of the file, the bytes read so far are returned, which is 0 when the file was
        // already at its end.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long Write(int handle, const void* buffer, std::size_t count) {
    OpenFile* file = Find(handle);
    if (file == nullptr) return NoCount(Error::kInvalidHandle);
    if (file->mode == kOpenRead) return NoCount(Error::kAccessDenied);
    // A kill point at the first write to a file only: the state after its last one is that of
    // the next kill point.
    if (!file->written) killpoint::Reached();
    file->written = true;
    // Any write after SetFileTime moves the host time, so Close must apply the stored time again.
    file->timeOverwritten = file->time.has_value();
    // A write of zero bytes sets the file's length to the current position: at position 10 of a
    // 100-byte file, 10 bytes remain.
    if (count == 0) {
        const off_t position = ::lseek(file->fd, 0, SEEK_CUR);
        if (position < 0 || ::ftruncate(file->fd, position) != 0) {
            FailFromErrno(errno);
            return -1;
        }
        return 0;
    }
    if (count > LONG_MAX) count = LONG_MAX;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(file->fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that makes no progress is taken as a full disk.
        if (n <= 0) {
            // A disk that is full writes what fits, as DOS does; nothing written is an error.
            if (done > 0) break;
            FailFromErrno(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long Seek(int handle, long offset, int origin) {
    OpenFile* file = Find(handle);
    if (file == nullptr) return NoCount(Error::kInvalidHandle);
    // DOS origins 0, 1 and 2 map in order to SEEK_SET, SEEK_CUR and SEEK_END.
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return NoCount(Error::kInvalidFunction);
    if (file->image) return SeekOnImage(*file, offset, origin);
    const off_t position = ::lseek(file->fd, offset, kWhence[origin]);
    if (position < 0) return NoCount(Error::kInvalidFunction);
    // Positions above 0x7FFFFFFF fail, so every position returned fits a 32-bit signed long.
    if (position > 0x7FFFFFFF) return NoCount(Error::kInvalidFunction);
    return static_cast<long>(position);
}

bool Close(int handle) {
    OpenFile* file = Find(handle);
    if (file == nullptr) return Fail(Error::kInvalidHandle);
    bool ok = true;
    if (file->image) {
        // An image handle has no descriptor or time to handle; only its slot is freed.
        Table()[static_cast<std::size_t>(handle - kFirstHandle)].reset();
        return true;
    }
    // Set again only when a write since has moved it.
    if (file->time && file->timeOverwritten) {
        // UTIME_OMIT keeps the access time, while the modification time is set to the stored
        // hostTime in whole seconds.
        const timespec times[2] = {{0, UTIME_OMIT}, {file->hostTime, 0}};
        ok = ::futimens(file->fd, times) == 0;
    }
    const int fd = file->fd;
    // fd is cleared first so the destructor run by reset() does not close it a second time.
    file->fd = -1;
    // close runs even when futimens failed; ok is true only when both succeeded.
    ok = ::close(fd) == 0 && ok;
    Table()[static_cast<std::size_t>(handle - kFirstHandle)].reset();
    // The error comes from errno as the failing call left it.
    return ok || FailFromErrno(errno);
}

bool Commit(int handle) {
    OpenFile* file = Find(handle);
    if (file == nullptr) return Fail(Error::kInvalidHandle);
    // Image handles hold nothing to flush.
    if (file->image) return true;
    if (::fsync(file->fd) != 0) return FailFromErrno(errno);
    return true;
}

std::optional<long> FileLength(int handle) {
    OpenFile* file = Find(handle);
    // The length of an image file comes from its directory entry.
    if (file != nullptr && file->image) return static_cast<long>(file->imageFile.entry.size);
    struct stat st {};
    if (file == nullptr || ::fstat(file->fd, &st) != 0) {
        SetLastError(Error::kInvalidHandle);
        return std::nullopt;
    }
    return static_cast<long>(st.st_size);
}

std::optional<DosTime> GetFileTime(int handle) {
    OpenFile* file = Find(handle);
    if (file != nullptr && file->image)
        return DosTime{file->imageFile.entry.date, file->imageFile.entry.time};
    struct stat st {};
    if (file == nullptr || ::fstat(file->fd, &st) != 0) {
        SetLastError(Error::kInvalidHandle);
        return std::nullopt;
    }
    // A time set through this handle is returned as it was given, instead of being converted back
    // from the host's time.
    if (file->time) return file->time;
    return ToDosTime(st.st_mtime);
}

bool SetFileTime(int handle, DosTime time) {
    OpenFile* file = Find(handle);
    if (file == nullptr) return Fail(Error::kInvalidHandle);
    if (file->image) return Fail(Error::kWriteProtect);
    file->time = time;
    // Converted once: the local time's rules are looked up on the host for each conversion.
    file->hostTime = FromDosTime(time);
    const timespec times[2] = {{0, UTIME_OMIT}, {file->hostTime, 0}};
    if (::futimens(file->fd, times) != 0) return FailFromErrno(errno);
    // The stored time was just applied; a later Write sets the flag again.
    file->timeOverwritten = false;
    return true;
}

int OpenHandleCount() {
    int count = 0;
    // Counts the occupied slots of the table.
    for (const auto& slot : Table()) count += slot ? 1 : 0;
    return count;
}

}  // namespace dos
