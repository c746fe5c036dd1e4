#include "tools/common/temporary_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace toolcommon {

TemporaryFile::TemporaryFile(std::filesystem::path final) : final_(std::move(final)) {
    const std::filesystem::path folder = final_.parent_path();
    std::string pattern = ((folder.empty() ? std::filesystem::path(".") : folder) /
                           ("." + final_.filename().string() + "-XXXXXX"))
                              .string();
    // mkstemp creates the name exclusively, so no other file is ever opened through it.
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    path_ = pattern;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : final_(std::move(other.final_)),
      path_(std::exchange(other.path_, {})),
      fd_(std::exchange(other.fd_, -1)),
      error_(std::move(other.error_)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        Discard();
        final_ = std::move(other.final_);
        path_ = std::exchange(other.path_, {});
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::move(other.error_);
    }
    return *this;
}

TemporaryFile::~TemporaryFile() {
    Discard();
}

void TemporaryFile::Discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
}

bool TemporaryFile::Fail() {
    error_ = std::strerror(errno);
    Discard();
    return false;
}

bool TemporaryFile::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = std::strerror(errno);
            return false;
        }
        if (n == 0) {
            error_ = std::strerror(ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool TemporaryFile::Commit() {
    if (fd_ < 0) return false;
    // mkstemp makes the file private; the result is as readable as any other new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd_, 0666 & ~mask) != 0 || ::fsync(fd_) != 0) return Fail();
    if (::close(std::exchange(fd_, -1)) != 0) return Fail();
    if (std::rename(path_.c_str(), final_.c_str()) != 0) return Fail();
    path_.clear();
    return true;
}

}  // namespace toolcommon
