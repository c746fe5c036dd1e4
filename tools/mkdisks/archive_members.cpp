/*
 * Lists an LHA archive held in memory. MemoryFiles gives the reader a MemorySource over the
 * caller's bytes and refuses every file operation. ArchiveMemberNames collects each member
 * header's name through the listing callback and returns nothing unless the walk completes.
 */
#include "tools/mkdisks/archive_members.h"

#include <algorithm>
#include <memory>

#include "common/lha/archive_files.h"
#include "common/lha/extraction_policy.h"
#include "common/lha/extraction_progress.h"
#include "common/lha/lha_reader.h"
#include "common/lha/memory_source.h"

namespace mkdisks {

namespace {

// Only the archive itself is ever opened: listing writes nothing.
class MemoryFiles : public lha::ArchiveFiles {
  public:
    explicit MemoryFiles(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // The name is ignored, and each call opens a new source over the same bytes.
    std::unique_ptr<lha::ArchiveSource> OpenArchive(const std::string&) override {
        return std::make_unique<lha::MemorySource>(bytes_);
    }
    bool ExistsNormalFile(const std::string&) override { return false; }
    void ClearReadOnly(const std::string&) override {}
    std::unique_ptr<lha::OutputFile> CreateOutput(const std::string&) override { return nullptr; }

  private:
    // A reference, so the caller's vector must outlive this object.
    const std::vector<std::uint8_t>& bytes_;
};

}  // namespace

std::optional<std::vector<std::string>> ArchiveMemberNames(const std::vector<std::uint8_t>& bytes) {
    MemoryFiles files(bytes);
    lha::ExtractionProgress progress;
    lha::ReplaceWithoutAsking policy;
    lha::LhaReader reader(files, progress, policy);
    std::vector<std::string> names;
    const auto outcome = reader.ListArchive(
        "archive", true, [&](const lha::LhaMemberHeader& m) { names.push_back(m.Name); });
    // Any outcome other than Completed, such as damage, yields nothing rather than a partial list.
    if (outcome != lha::ExtractOutcome::Completed) return std::nullopt;
    return names;
}

}  // namespace mkdisks
