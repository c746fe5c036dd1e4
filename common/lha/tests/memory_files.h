// File services in memory for the reader's tests: a DOS-like folder tree with attributes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/lha/archive_files.h"

namespace lha::testing {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFixture(const std::string& name);

struct MemoryFile {
    Bytes data;
    bool readOnly = false;
    bool hidden = false;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
};

class MemoryFiles : public ArchiveFiles {
  public:
    std::map<std::string, Bytes> archives;
    std::map<std::string, MemoryFile> files;
    std::set<std::string> directories;
    // Paths the reader asked about or touched, in order ("exists:", "clear:", "create:", "mkdir:").
    std::vector<std::string> log;
    // Writes beyond this many bytes per file fail (a full disk).
    std::size_t writeLimit = SIZE_MAX;

    std::unique_ptr<ArchiveSource> OpenArchive(const std::string& path) override;
    bool ExistsNormalFile(const std::string& path) override;
    void ClearReadOnly(const std::string& path) override;
    std::unique_ptr<OutputFile> CreateOutput(const std::string& path) override;
    bool MakeDirectory(const std::string& path) override;

    std::string Text(const std::string& path) const;
};

}  // namespace lha::testing
