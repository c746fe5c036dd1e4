/*
 * Wraps the descriptor of the input file, which the splitter reads once from start to end.
 * OpenForReading refuses folders and asks the host for sequential read-ahead. MeasureLength must
 * run before any copying, because it leaves the position back at the start. CopyTo and Read both
 * advance that one shared file position, so a share that the kernel copies only in part is
 * finished by Read from exactly where the copy stopped.
 */
#include "volsplit/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace volsplit {

HostFile HostFile::OpenForReading(const std::string& path) {
    HostFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // A failed fstat or a folder closes the descriptor, so the caller sees IsOpen false and
    // reports an open failure.
    if (file.IsOpen() && (::fstat(file.fd_, &st) != 0 || S_ISDIR(st.st_mode))) file.Close();
    // The input is read once from start to end; let the host read ahead generously.
    if (file.IsOpen()) ::posix_fadvise(file.fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return file;
}

bool HostFile::IsSameFileAs(const std::string& path) const {
    struct stat mine {};
    struct stat other {};
    return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && ::stat(path.c_str(), &other) == 0 &&
           mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

HostFile::HostFile(HostFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

HostFile::~HostFile() {
    Close();
}

std::int64_t HostFile::MeasureLength() {
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    // Rewinding is required: every later read and copy starts from the current position.
    if (end < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return -1;
    return end;
}

std::size_t HostFile::Read(std::uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero means end of file; any other error also stops the loop, and the short count is what
        // reports it.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t HostFile::CopyTo(int target, std::size_t count) {
    std::size_t done = 0;
    while (kernelCopy_ && done < count) {
        const ssize_t n = ::copy_file_range(fd_, nullptr, target, nullptr, count - done, 0);
        if (n < 0 && errno == EINTR) continue;
        // kernelCopy_ stays cleared, so every later share of this file goes straight to the
        // caller's Read loop.
        if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                      errno == EBADF)) {
            kernelCopy_ = false;  // e.g. different file systems: fall back to read and write
        }
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void HostFile::Close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace volsplit
