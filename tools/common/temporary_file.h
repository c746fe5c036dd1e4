// A file written under a temporary name beside its final name and renamed into place only when
// it is complete, so that a kill, a full disk or a write error never leaves a part-written file
// under the final name. The temporary name is random and created exclusively in the final
// name's folder (a rename across file systems could not be atomic); it begins with a dot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tools {

// Removes what a run killed while writing `final` left beside it: the files and folders named
// like its temporaries (".NAME-XXXXXX"). TemporaryFile and TemporaryFolder call it first, so a
// second run for the same name leaves none behind.
void RemoveLeftoverTemporaries(const std::filesystem::path& final);

class TemporaryFile {
  public:
    // Creates the temporary file for `final`; IsOpen() is false when it cannot be created, and
    // Error() then says why.
    explicit TemporaryFile(std::filesystem::path final);
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~TemporaryFile();

    bool IsOpen() const { return fd_ >= 0; }
    // The open file, for writers that move data inside the kernel.
    int Descriptor() const { return fd_; }
    const std::filesystem::path& FinalPath() const { return final_; }
    // The system's reason for the last failure.
    const std::string& Error() const { return error_; }

    // Writes all of `bytes`; false (with the reason) when the host takes fewer.
    bool Write(std::span<const std::uint8_t> bytes);
    // Flushes the file to the disk, closes it, gives it the permissions of any new file and
    // renames it to the final name; false (with the reason) when any step fails, and the
    // temporary file is then removed.
    bool Commit();

  private:
    void Discard();
    bool Fail();

    std::filesystem::path final_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool written_ = false;
    std::string error_;
};

// A folder filled under a temporary name beside its final name and renamed into place only when
// it is complete (the final name must then be missing or an empty folder); removed with what it
// holds unless committed.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(std::filesystem::path final);
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    bool IsOpen() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    const std::string& Error() const { return error_; }
    // Gives the folder its final name; false (with the reason) when the rename fails.
    bool Commit();

  private:
    std::filesystem::path final_;
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace tools
