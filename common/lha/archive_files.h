// The file services the archive reader needs, implemented by its caller: the installer over its
// DOS layer, the archive tool over host files. Paths are DOS style, composed by the reader as
// destination + backslash + member name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace lha {

// The archive's bytes, read in large blocks; the reader does its own buffering.
class ArchiveSource {
  public:
    virtual ~ArchiveSource() = default;
    // Fills `into` as far as the file allows; returns the number of bytes read (0 at the end).
    virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
    // Moves to an absolute position; false when the position cannot be reached.
    virtual bool Seek(std::uint64_t position) = 0;
};

// One output file, open for writing raw bytes. Destroying it closes the file.
class OutputFile {
  public:
    virtual ~OutputFile() = default;
    // Returns the number of bytes written; fewer than asked means the disk is full or failing.
    virtual std::size_t Write(std::span<const std::uint8_t> bytes) = 0;
    // The file's last-write time and date as DOS words; they must survive the close.
    virtual void SetDosDateTime(std::uint16_t time, std::uint16_t date) = 0;
    // Called once the member's data is written: `keep` false when the data is incomplete or
    // damaged and a file of the name was there before, which must then stay as it was. A
    // writer that writes under the name itself has nothing to do; one that writes beside puts
    // the file in place on true and drops it on false. False when that could not be done.
    virtual bool Finish(bool keep) {
        static_cast<void>(keep);
        return true;
    }
};

class ArchiveFiles {
  public:
    virtual ~ArchiveFiles() = default;
    // Opens the archive for reading from offset 0; null when it cannot be opened.
    virtual std::unique_ptr<ArchiveSource> OpenArchive(const std::string& path) = 0;
    // A directory search for normal files: read-only and archive files are found, hidden and
    // system files and directories are not.
    virtual bool ExistsNormalFile(const std::string& path) = 0;
    // Clears the read-only attribute, keeping the others.
    virtual void ClearReadOnly(const std::string& path) = 0;
    // A file for writing the member to be found under `path` once it is finished (see
    // OutputFile::Finish); null when it cannot be made.
    virtual std::unique_ptr<OutputFile> CreateOutput(const std::string& path) = 0;
    // Only asked when the reader is told to make directory entries; true when the directory
    // exists afterwards.
    virtual bool MakeDirectory(const std::string& /*path*/) { return false; }
};

}  // namespace lha
