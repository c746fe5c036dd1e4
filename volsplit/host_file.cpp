#include "volsplit/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace volsplit {

HostFile HostFile::OpenForReading(const std::string& path) {
    HostFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // The input is read once from start to end; let the host read ahead generously.
    if (file.IsOpen()) ::posix_fadvise(file.fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return file;
}

HostFile HostFile::Create(const std::string& path) {
    return HostFile(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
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
    if (end < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return -1;
    return end;
}

std::size_t HostFile::Read(std::uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t HostFile::Write(const std::uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t HostFile::CopyFrom(HostFile& source, std::size_t count) {
    std::size_t done = 0;
    while (kernelCopy_ && done < count) {
        const ssize_t n = ::copy_file_range(source.fd_, nullptr, fd_, nullptr, count - done, 0);
        if (n < 0 && errno == EINTR) continue;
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
