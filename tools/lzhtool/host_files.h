// The reader's file services on host files. The reader joins the destination token and the
// member name DOS style ("." + "\" + name); every such path is mapped below the host
// destination folder, component by component, and refused if it would leave it.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/lha/archive_files.h"
#include "tools/lzhtool/archive_layout.h"

namespace lzhtool {

// The destination directory the tool hands to the reader.
inline constexpr char kDestinationToken[] = ".";

// The host path for a reader path below the destination, or nothing when it would leave it.
std::optional<std::string> MapOutputPath(const std::string& root, std::string_view readerPath);

// DOS date and time words as host time, read as local time.
class LocalClock {
  public:
    std::time_t FromDos(std::uint16_t time, std::uint16_t date);

  private:
    std::map<std::uint32_t, std::time_t> offsets_;  // by date and hour
};

class HostFiles : public lha::ArchiveFiles {
  public:
    // `writeFiles` false: outputs are decoded and counted but nothing is written (test mode).
    HostFiles(ArchiveLayout layout, std::filesystem::path root, bool writeFiles);

    std::unique_ptr<lha::ArchiveSource> OpenArchive(const std::string& path) override;
    bool ExistsNormalFile(const std::string& path) override;
    void ClearReadOnly(const std::string& path) override;
    std::unique_ptr<lha::OutputFile> CreateOutput(const std::string& path) override;
    bool MakeDirectory(const std::string& path) override;

    // Removes the file created last (a member the tool cannot decode leaves nothing behind).
    void DiscardLastOutput();
    // The host path of the file created last, if any.
    const std::optional<std::string>& LastOutput() const { return lastOutput_; }
    // The system's reason when a write to the file created last fell short; empty otherwise.
    const std::string& WriteError() const { return writeError_; }

  private:
    // Creates the missing directories between the root and `target`; false when one of them
    // is something else than a real directory (a symbolic link among them).
    bool MakeParents(const std::string& target);

    ArchiveLayout layout_;
    std::string root_;
    bool writeFiles_;
    std::optional<std::string> lastOutput_;
    std::string writeError_;
    LocalClock clock_;
    // Directories below the root already found (or made) to be real directories.
    std::unordered_set<std::string> knownDirectories_;
};

}  // namespace lzhtool
