/*
 * Implements write-then-rename for files and folders. Each constructor first removes leftovers
 * named ".NAME-XXXXXX" beside the final path, then creates its own temporary with mkstemp or
 * mkdtemp. A file takes Write calls, and Commit then sets its permissions, syncs, closes and
 * renames it. A failure inside Commit, or destruction without a Commit, unlinks the temporary.
 * Kill points mark the steps where a killed run could stop.
 */
#include "tools/common/temporary_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "common/killpoint/kill_point.h"

namespace tools {

void RemoveLeftoverTemporaries(const std::filesystem::path& final) {
    const std::string prefix = "." + final.filename().string() + "-";
    const std::filesystem::path folder =
        final.parent_path().empty() ? std::filesystem::path(".") : final.parent_path();
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    // With the error code, a folder that cannot be listed simply yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // A match has the prefix and exactly six letters or digits, the length of the XXXXXX
        // suffix. For "out/A.LZH" the prefix is ".A.LZH-", so ".A.LZH-k3Xq9Z" matches and
        // ".A.LZH-old" does not.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                   prefix.size()) == std::string::npos &&
            !entry.is_symlink(ec))
            leftovers.push_back(entry.path());
    }
    // Removal waits until the listing is done, so the folder is not changed while it is being
    // iterated.
    for (const auto& path : leftovers) {
        killpoint::Reached();
        std::filesystem::remove_all(path, ec);
    }
}

TemporaryFile::TemporaryFile(std::filesystem::path final) : final_(std::move(final)) {
    const std::filesystem::path folder = final_.parent_path();
    // A bare final name has an empty parent; "." keeps the temporary in the current folder.
    std::string pattern = ((folder.empty() ? std::filesystem::path(".") : folder) /
                           ("." + final_.filename().string() + "-XXXXXX"))
                              .string();
    RemoveLeftoverTemporaries(final_);
    // mkstemp creates the name exclusively, so no other file is ever opened through it.
    killpoint::Reached();
    // mkstemp overwrites the XXXXXX in `pattern` itself, so `pattern` then holds the real name.
    fd_ = ::mkstemp(pattern.data());
    // `path_` stays empty on failure, so Discard has nothing to unlink.
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    path_ = pattern;
}

// The moved-from object is left with no descriptor and no path, so its destructor does nothing.
TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : final_(std::move(other.final_)),
      path_(std::exchange(other.path_, {})),
      fd_(std::exchange(other.fd_, -1)),
      written_(other.written_),
      error_(std::move(other.error_)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        // Any temporary this object held is removed before it takes over `other`'s.
        Discard();
        final_ = std::move(other.final_);
        path_ = std::exchange(other.path_, {});
        fd_ = std::exchange(other.fd_, -1);
        written_ = other.written_;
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
    // After this IsOpen is false, and Write and Commit return false.
    path_.clear();
}

bool TemporaryFile::Fail() {
    error_ = std::strerror(errno);
    Discard();
    return false;
}

bool TemporaryFile::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return false;
    // A kill point at the first write only: the state after the last one is that of Commit's.
    if (!written_) killpoint::Reached();
    written_ = true;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        // Short writes loop, and a write interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = std::strerror(errno);
            return false;
        }
        // A write that takes no bytes is reported as a full disk.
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
    // The data is synced before the rename, so the final name never refers to bytes that have not
    // reached the disk.
    if (::fchmod(fd_, 0666 & ~mask) != 0 || ::fsync(fd_) != 0) return Fail();
    // The descriptor is taken out before close is checked, so Fail does not close it a second
    // time.
    if (::close(std::exchange(fd_, -1)) != 0) return Fail();
    killpoint::Reached();
    if (std::rename(path_.c_str(), final_.c_str()) != 0) return Fail();
    // Clearing the path keeps Discard from unlinking anything under the old temporary name later.
    path_.clear();
    return true;
}

}  // namespace tools

namespace tools {

TemporaryFolder::TemporaryFolder(std::filesystem::path final) : final_(std::move(final)) {
    RemoveLeftoverTemporaries(final_);
    std::string pattern =
        (final_.parent_path() / ("." + final_.filename().string() + "-XXXXXX")).string();
    killpoint::Reached();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = std::strerror(errno);
        return;
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // Removal errors are ignored because a destructor has no way to report them.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool TemporaryFolder::Commit() {
    if (path_.empty()) return false;
    // rename() takes the place of a missing or empty folder in one step.
    killpoint::Reached();
    if (std::rename(path_.c_str(), final_.c_str()) != 0) {
        error_ = std::strerror(errno);
        return false;
    }
    // Clearing the path keeps the destructor from deleting the committed folder's contents.
    path_.clear();
    return true;
}

}  // namespace tools
