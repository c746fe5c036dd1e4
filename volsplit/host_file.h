// A host file opened as raw bytes, closed when it goes out of scope.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace volsplit {

class HostFile {
  public:
    HostFile() = default;
    static HostFile OpenForReading(const std::string& path);
    // Creates the file, truncating one that exists.
    static HostFile Create(const std::string& path);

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
    // Writes `count` bytes; the result is smaller when the host refuses the rest.
    std::size_t Write(const std::uint8_t* buffer, std::size_t count);
    void Close();

  private:
    explicit HostFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace volsplit
