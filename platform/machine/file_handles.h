// Raw file I/O through DOS handles: small integers from the task's handle table (5 and up, as
// DOS keeps 0 to 4 for its standard devices), never host pointers. The layer enforces the
// read-only attribute itself: a read-only file cannot be opened for writing or truncated.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/machine/attributes.h"

namespace dos {

inline constexpr int kOpenRead = 0;
inline constexpr int kOpenWrite = 1;
inline constexpr int kOpenReadWrite = 2;
inline constexpr int kNoHandle = -1;

// Opens an existing file; `mode` is kOpenRead, kOpenWrite or kOpenReadWrite (share bits above
// them are accepted and ignored). Returns the handle, or kNoHandle with the last error set.
int Open(std::string_view path, int mode);
// Creates a file, or truncates an existing one, for reading and writing, and gives it the
// attributes (read-only, hidden, system, archive; the handle stays writable).
int Create(std::string_view path, unsigned attributes = kAttrNormal);
// Creates a file that must not exist yet, for reading and writing (DOS's "create new file"): an
// existing entry of that name, or a host link in its place, fails with kFileExists.
int CreateNewFile(std::string_view path);
// Creates a file without a name in the folder `folder` (a DOS path), for reading and writing: no
// entry shows it until LinkNewFile gives it one, and it vanishes with its handle, also when the
// program is killed. kNoHandle with kInvalidFunction where the host cannot make such files.
int CreateUnnamedFile(std::string_view folder);
// Gives the file of `handle` (made by CreateUnnamedFile) the name `path` in the folder it was made
// in, which must be free: a name that is taken fails with kFileExists and is never replaced.
bool LinkNewFile(int handle, std::string_view path);
// The number of bytes read (0 at the end of the file), or -1.
long Read(int handle, void* buffer, std::size_t count);
// The number of bytes written, or -1. Writing 0 bytes cuts the file at the current position.
long Write(int handle, const void* buffer, std::size_t count);
// `origin` 0 = from the start, 1 = from the current position, 2 = from the end. The new
// position, or -1.
long Seek(int handle, long offset, int origin);
bool Close(int handle);
// Writes what the file holds through to the disk (DOS's "commit file"), its time among it.
bool Commit(int handle);
std::optional<long> FileLength(int handle);
// The date and time of an open file. A time set through the handle is the file's time when the
// handle is closed, whatever is written in between, as on DOS.
std::optional<DosTime> GetFileTime(int handle);
bool SetFileTime(int handle, DosTime time);
// The number of open handles (for tests and leak checks).
int OpenHandleCount();

// Owns a handle and closes it when it goes.
class File {
  public:
    File() = default;
    explicit File(int handle) : handle_(handle) {}
    ~File() { Reset(); }
    File(File&& other) noexcept : handle_(other.Release()) {}
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = other.Release();
        }
        return *this;
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    static File OpenExisting(std::string_view path, int mode) { return File(Open(path, mode)); }
    static File CreateNew(std::string_view path, unsigned attributes = kAttrNormal) {
        return File(Create(path, attributes));
    }

    bool IsOpen() const { return handle_ != kNoHandle; }
    explicit operator bool() const { return IsOpen(); }
    int handle() const { return handle_; }
    int Release() {
        const int handle = handle_;
        handle_ = kNoHandle;
        return handle;
    }
    // Closes now; false when the close failed.
    bool Reset() { return handle_ == kNoHandle || Close(Release()); }

  private:
    int handle_ = kNoHandle;
};

}  // namespace dos
