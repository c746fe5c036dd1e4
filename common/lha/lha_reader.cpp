#include "common/lha/lha_reader.h"

#include <algorithm>

#include "common/bytes/little_endian.h"
#include "common/lha/lzh_methods.h"
#include "common/lha/member_name.h"
#include "common/volume/volume_header.h"

namespace lha {

namespace {

// Unwinds the reader after a fatal report whose handler returned.
struct ArchiveAbandoned {};

// Closes the archive however the call ends.
class ArchiveCloser {
  public:
    explicit ArchiveCloser(std::unique_ptr<ArchiveInput>& archive) : archive_(archive) {}
    ~ArchiveCloser() { archive_.reset(); }
    ArchiveCloser(const ArchiveCloser&) = delete;
    ArchiveCloser& operator=(const ArchiveCloser&) = delete;

  private:
    std::unique_ptr<ArchiveInput>& archive_;
};

// The drive and directory of a DOS path, with its trailing backslash ("A:" when bare).
std::string DirectoryPart(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

LhaReader::LhaReader(ArchiveFiles& files, ExtractionProgress& progress, ExtractionPolicy& policy,
                     ReaderOptions options)
    : files_(files),
      progress_(progress),
      policy_(policy),
      options_(options),
      decoders_(LzhMethods().size()) {}

void LhaReader::ReportFault(ArchiveFault fault) {
    progress_.ArchiveFailed(fault);
    throw ArchiveAbandoned{};
}

bool LhaReader::OpenArchive(const std::string& archivePath, bool bareArchive) {
    ArchivePath = archivePath;
    auto source = files_.OpenArchive(archivePath);
    if (!source) {
        progress_.MemberFailed(MemberProblem::CannotOpenArchive, archivePath);
        return false;
    }
    archive_ = std::make_unique<ArchiveInput>(std::move(source));
    if (!bareArchive) archive_->SeekTo(volume::kVolumeHeaderSize);
    Crc16Table = BuildCrc16Table();
    crc16Slices_ = BuildCrc16Slices(Crc16Table);
    return true;
}

ExtractOutcome LhaReader::ExtractArchive(const std::string& archivePath,
                                         const std::string& destinationDir, bool bareArchive) {
    ArchiveCloser closer(archive_);
    if (!OpenArchive(archivePath, bareArchive)) return ExtractOutcome::CannotOpenArchive;
    try {
        while (ReadMemberHeader()) {
            progress_.SetPercent(0);
            ExtractMember(destinationDir);
            if (policy_.StopRequested()) return ExtractOutcome::Stopped;
            progress_.SetPercent(100);
        }
    } catch (const ArchiveAbandoned&) {
        return ExtractOutcome::Fatal;
    }
    return ExtractOutcome::Completed;
}

ExtractOutcome LhaReader::ListArchive(const std::string& archivePath, bool bareArchive,
                                      const std::function<void(const LhaMemberHeader&)>& visit) {
    ArchiveCloser closer(archive_);
    if (!OpenArchive(archivePath, bareArchive)) return ExtractOutcome::CannotOpenArchive;
    try {
        while (ReadMemberHeader()) {
            ReadExtendedHeaders(options_.extendedHeaderNames);
            LhaMemberHeader shown = member_;
            shown.PackedSize = PackedRemaining;  // the packed data alone
            visit(shown);
            SkipMemberData();
        }
    } catch (const ArchiveAbandoned&) {
        return ExtractOutcome::Fatal;
    }
    return ExtractOutcome::Completed;
}

bool LhaReader::ReadMemberHeader() {
    const int first = archive_->GetByte();
    if (first == 0) return false;
    // End of file where a header should begin counts as a header cut short.
    if (first < 0) ReportFault(ArchiveFault::HeaderSum);

    std::array<std::uint8_t, kLevel3PrefixSize> bytes{};
    bytes[0] = static_cast<std::uint8_t>(first);
    std::span<std::uint8_t> prefix = std::span(bytes).first(kHeaderPrefixSize);
    if (archive_->Read(prefix.subspan(1)) != prefix.size() - 1) {
        ReportFault(ArchiveFault::HeaderSum);
    }
    // Levels 2 and 3 need more of the header to tell its length.
    if (const std::size_t size = PrefixSize(prefix[kLevelPosition]); size > prefix.size()) {
        prefix = std::span(bytes).first(size);
        const auto more = prefix.subspan(kHeaderPrefixSize);
        if (archive_->Read(more) != more.size()) ReportFault(ArchiveFault::HeaderSum);
    }
    const auto length = HeaderLength(prefix);
    if (!length || *length < prefix.size()) ReportFault(ArchiveFault::HeaderSum);
    headerBuffer_.resize(*length);
    std::copy(prefix.begin(), prefix.end(), headerBuffer_.begin());
    const auto rest = std::span(headerBuffer_).subspan(prefix.size());
    if (archive_->Read(rest) != rest.size()) ReportFault(ArchiveFault::HeaderSum);
    auto decoded = DecodeMemberHeader(headerBuffer_);
    if (!decoded) ReportFault(ArchiveFault::HeaderSum);

    member_ = std::move(*decoded);
    PackedRemaining = member_.PackedSize;
    UnpackedRemaining = member_.UnpackedSize;
    StoredCrc = member_.StoredCrc;
    // Names kept in extended headers must be known before the output file is chosen.
    if (options_.extendedHeaderNames) ReadExtendedHeaders(true);
    progress_.BeginMember(member_);
    return true;
}

void LhaReader::ReadExtendedHeaders(bool keepNames) {
    std::uint16_t size = member_.FirstExtendedSize;
    member_.FirstExtendedSize = 0;
    ExtendedNames names;
    std::array<std::uint8_t, 2> next{};
    while (size != 0) {
        // Each extended header ends with the size of the next; a size that cannot hold that
        // field, or that runs past the member's packed data, leaves nothing sound to follow.
        if (size < next.size() || size > PackedRemaining) ReportFault(ArchiveFault::CantRead);
        PackedRemaining -= size;
        const std::size_t body = size - next.size();
        if (keepNames) {
            headerBuffer_.resize(body);
            if (archive_->Read(headerBuffer_) != body) ReportFault(ArchiveFault::CantRead);
            names.Take(headerBuffer_);
        } else if (!archive_->Skip(body)) {
            ReportFault(ArchiveFault::CantRead);
        }
        if (archive_->Read(next) != next.size()) ReportFault(ArchiveFault::CantRead);
        size = byteorder::Le16(next, 0);
    }
    if (keepNames) names.ApplyTo(member_);
}

void LhaReader::SkipMemberData() {
    // Where the seek ends up shows when the next header is read.
    archive_->Skip(PackedRemaining);
}

void LhaReader::WriteWithCrc(std::span<const std::uint8_t> bytes, OutputFile& output) {
    if (output.Write(bytes) < bytes.size()) ReportFault(ArchiveFault::UnableToWrite);
    MemberCrc = UpdateCrc16(crc16Slices_, MemberCrc, bytes);
}

bool LhaReader::MakeDirectoryEntry(const std::string& outputPath) {
    std::string directory = outputPath;
    while (!directory.empty() && (directory.back() == '\\' || directory.back() == '/')) {
        directory.pop_back();
    }
    return files_.MakeDirectory(directory);
}

void LhaReader::ExtractMember(const std::string& destinationDir) {
    dataOverrun_ = false;
    // Archivers on several systems store full paths: such a member goes below the destination
    // with its drive and leading separators taken off, as other archive tools do.
    member_.Name = WithoutRootPrefix(member_.Name);
    // A directory entry without a name (the archive's own root) has nothing to make.
    if (member_.MethodText() == "-lhd-" && member_.Name.empty()) {
        SkipMemberData();
        return;
    }
    const std::string outputPath = destinationDir + "\\" + member_.Name;
    progress_.ShowOutputName(outputPath);

    // A name that would leave the destination is never written, nor looked up there.
    if (!IsConfinedMemberName(member_.Name) || outputPath.size() > options_.maxPathLength) {
        progress_.MemberFailed(MemberProblem::CannotOpen, member_.Name);
        SkipMemberData();
        return;
    }
    if (options_.makeDirectories && member_.MethodText() == "-lhd-") {
        if (!MakeDirectoryEntry(outputPath)) {
            progress_.MemberFailed(MemberProblem::CannotOpen, member_.Name);
        }
        SkipMemberData();
        return;
    }

    const bool replacing = files_.ExistsNormalFile(outputPath);
    if (replacing) {
        if (policy_.AskForOverwrite()) {
            const std::string newPath = DirectoryPart(ArchivePath) + member_.Name;
            if (!policy_.AskOverwrite(outputPath, newPath, member_)) {
                SkipMemberData();
                return;
            }
        }
        files_.ClearReadOnly(outputPath);
    }
    // The output exists before the method is examined: an unknown method leaves it empty.
    auto output = files_.CreateOutput(outputPath);
    if (!output) {
        progress_.MemberFailed(MemberProblem::CannotOpen, member_.Name);
        SkipMemberData();
        return;
    }

    MemberCrc = 0;
    const auto method = FindLzhMethod(member_.MethodText(), options_.methods);
    if (method) {
        WriteMemberData(*output, *method);
    } else {
        progress_.MemberFailed(MemberProblem::UnknownMethod, std::string());
        SkipMemberData();
    }
    output->SetDosDateTime(member_.Time, member_.Date);
    const bool damaged = MemberCrc != StoredCrc || dataOverrun_;
    // A member that could not be unpacked whole never takes the place of a file that was there.
    if (!output->Finish(!replacing || (method && !damaged)))
        ReportFault(ArchiveFault::UnableToWrite);
    output.reset();
    if (damaged) progress_.MemberFailed(MemberProblem::CrcError, std::string());
}

ChunkDecoder& LhaReader::DecoderFor(std::size_t method) {
    auto& decoder = decoders_[method];
    if (!decoder) decoder = LzhMethods()[method].makeDecoder(*this);
    return *decoder;
}

void LhaReader::WriteMemberData(OutputFile& output, std::size_t method) {
    ReadExtendedHeaders(false);
    MemberCrc = 0;
    ChunkDecoder& decoder = DecoderFor(method);
    decoder.Start(*archive_, PackedRemaining);

    const std::uint32_t total = UnpackedRemaining;
    while (UnpackedRemaining != 0) {
        progress_.ChunkStarting();
        const auto chunk = decoder.Decode(std::min<std::uint32_t>(UnpackedRemaining, kChunkSize));
        // A damaged size would have the zero bits after the data decoded into gigabytes: the
        // member ends here, with its CRC error, and nothing of this chunk is written.
        if (decoder.ConsumedPastPackedData()) {
            dataOverrun_ = true;
            break;
        }
        WriteWithCrc(chunk, output);
        UnpackedRemaining -= static_cast<std::uint32_t>(chunk.size());
        // Formed in 64 bits: a 32-bit product wraps for members above 42 MB.
        const std::uint64_t done = total - UnpackedRemaining;
        progress_.SetPercent(static_cast<unsigned>(done * 100 / total));
    }
    progress_.DataDone();
    progress_.SetPercent(100);
}

}  // namespace lha
