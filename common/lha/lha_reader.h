// The LHA member reader: opens an archive (bare, or inside a whole-archive installation volume),
// walks its members and writes each one into a destination directory through the caller's file
// services, reporting its progress and outcomes through the caller's ExtractionProgress and
// asking the caller's ExtractionPolicy before it replaces a file. One extraction at a time per
// reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/lha/archive_files.h"
#include "common/lha/archive_input.h"
#include "common/lha/chunk_decoder.h"
#include "common/lha/crc16.h"
#include "common/lha/extraction_policy.h"
#include "common/lha/extraction_progress.h"
#include "common/lha/lha_member_header.h"
#include "common/lha/lzh_methods.h"

namespace lha {

// The longest DOS path; output paths longer than that cannot be created there.
inline constexpr std::size_t kDosPathLimit = 79;

struct ReaderOptions {
    // Archivers on Unix keep a level-1 member's directory (and long names) in extended headers.
    // The archive tool honours them; the installer takes the base header's name as it stands.
    bool extendedHeaderNames = false;
    // -lhd- entries make their directory through ArchiveFiles::MakeDirectory.
    bool makeDirectories = false;
    // The longest output path the caller's files take; longer ones cannot be created.
    std::size_t maxPathLength = kDosPathLimit;
    // The methods decoded; others are reported as unknown.
    MethodSet methods = MethodSet::kInstallerDisks;
};

enum class ExtractOutcome {
    Completed,          // the end byte was reached
    Stopped,            // the overwrite question was cancelled
    CannotOpenArchive,  // MemberProblem::CannotOpenArchive has been reported
    Fatal,              // an ArchiveFault has been reported; the rest of the archive is abandoned
};

class LhaReader : private LhaErrorSink {
  public:
    LhaReader(ArchiveFiles& files, ExtractionProgress& progress, ExtractionPolicy& policy,
              ReaderOptions options = {});
    LhaReader(const LhaReader&) = delete;
    LhaReader& operator=(const LhaReader&) = delete;
    ~LhaReader() = default;

    // `bareArchive` false: the file is a whole-archive volume whose 25-byte header is skipped
    // unread; true: the archive starts at offset 0. The archive is closed before this returns.
    ExtractOutcome ExtractArchive(const std::string& archivePath, const std::string& destinationDir,
                                  bool bareArchive);

    // Walks the members without extracting them, handing each header to `visit` with its
    // PackedSize less the extended headers (the size of the packed data alone).
    ExtractOutcome ListArchive(const std::string& archivePath, bool bareArchive,
                               const std::function<void(const LhaMemberHeader&)>& visit);

  private:
    bool OpenArchive(const std::string& archivePath, bool bareArchive);
    bool ReadMemberHeader();
    void ReadExtendedHeaders(bool keepNames);
    void ExtractMember(const std::string& destinationDir);
    void WriteMemberData(OutputFile& output, std::size_t method);
    ChunkDecoder& DecoderFor(std::size_t method);
    bool MakeDirectoryEntry(const std::string& outputPath);
    void SkipMemberData();
    void WriteWithCrc(std::span<const std::uint8_t> bytes, OutputFile& output);
    [[noreturn]] void ReportFault(ArchiveFault fault) override;

    ArchiveFiles& files_;
    ExtractionProgress& progress_;
    ExtractionPolicy& policy_;
    ReaderOptions options_;

    std::unique_ptr<ArchiveInput> archive_;  // the archive stream, open during one call
    std::string ArchivePath;
    std::vector<std::uint8_t> headerBuffer_;
    LhaMemberHeader member_;

    std::uint32_t PackedRemaining = 0;
    std::uint32_t UnpackedRemaining = 0;
    std::uint16_t StoredCrc = 0;
    std::uint16_t MemberCrc = 0;
    bool dataOverrun_ = false;  // the decoder ran past the member's packed data

    Crc16Lookup Crc16Table{};
    Crc16Slices crc16Slices_{};  // derived from Crc16Table, for eight bytes per step
    // The decoder of each method of LzhMethods(), made when a member first needs it.
    std::vector<std::unique_ptr<ChunkDecoder>> decoders_;
};

}  // namespace lha
