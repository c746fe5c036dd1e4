// The input file opened as raw bytes, closed when it goes out of scope.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace volsplit {

class HostFile {
  public:
    HostFile() = default;
    // Opens an existing file; a folder is not opened (it has no bytes to read).
    static HostFile OpenForReading(const std::string& path);

    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&& other) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile();

    bool IsOpen() const { return fd_ >= 0; }
    // The length, measured by seeking to the end and back to the start; -1 on failure.
    std::int64_t MeasureLength();
    // Reads up to `count` bytes, fewer only at the end of the file or on an error.
    std::size_t Read(std::uint8_t* buffer, std::size_t count);
    // Copies up to `count` bytes from the current position to the open file `target` inside the
    // kernel where the host offers it, so no bytes pass through user memory. Returns the bytes
    // copied; fewer when the host cannot copy this way, and then the caller moves the rest itself.
    std::size_t CopyTo(int target, std::size_t count);
    // True when `path` names this very file (also through a link or another name).
    bool IsSameFileAs(const std::string& path) const;
    void Close();

  private:
    explicit HostFile(int fd) : fd_(fd) {}
    int fd_ = -1;
    bool kernelCopy_ = true;  // cleared once the host refuses an in-kernel copy
};

}  // namespace volsplit
