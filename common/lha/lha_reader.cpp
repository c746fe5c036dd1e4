#include "common/lha/lha_reader.h"

#include <algorithm>

#include "common/lha/member_name.h"
#include "common/volume/volume_header.h"

namespace archive {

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

std::uint16_t Word(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The drive and directory of a DOS path, with its trailing backslash ("A:" when bare).
std::string DirectoryPart(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

LhaReader::LhaReader(ArchiveFiles& files, ArchiveReport& report, ReaderOptions options)
    : files_(files), report_(report), options_(options), decoder_(*this) {}

void LhaReader::ReportLhaError(std::string_view message) {
    report_.ReportFatal(message);
    throw ArchiveAbandoned{};
}

bool LhaReader::OpenArchive(const std::string& archivePath, bool bareArchive) {
    ArchivePath = archivePath;
    auto source = files_.OpenArchive(archivePath);
    if (!source) {
        report_.ReportMemberError(MemberMessage::CannotOpenArchive, archivePath);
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
            report_.SetPercent(0);
            ExtractMember(destinationDir);
            if (report_.StopRequested()) return ExtractOutcome::Stopped;
            report_.SetPercent(100);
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
    if (first < 0) ReportLhaError(kHeaderSumError);

    std::array<std::uint8_t, kHeaderPrefixSize> prefix{};
    prefix[0] = static_cast<std::uint8_t>(first);
    if (archive_->Read(std::span(prefix).subspan(1)) != prefix.size() - 1) {
        ReportLhaError(kHeaderSumError);
    }
    const auto length = HeaderLength(prefix);
    if (!length) ReportLhaError(kHeaderSumError);
    headerBuffer_.resize(*length);
    std::copy(prefix.begin(), prefix.end(), headerBuffer_.begin());
    const auto rest = std::span(headerBuffer_).subspan(prefix.size());
    if (archive_->Read(rest) != rest.size()) ReportLhaError(kHeaderSumError);
    auto decoded = DecodeMemberHeader(headerBuffer_);
    if (!decoded) ReportLhaError(kHeaderSumError);

    member_ = std::move(*decoded);
    PackedRemaining = member_.PackedSize;
    UnpackedRemaining = member_.UnpackedSize;
    StoredCrc = member_.StoredCrc;
    // Names kept in extended headers must be known before the output file is chosen.
    if (options_.extendedHeaderNames) ReadExtendedHeaders(true);
    report_.BeginMember(member_);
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
        if (size < next.size() || size > PackedRemaining) ReportLhaError(kCantRead);
        PackedRemaining -= size;
        const std::size_t body = size - next.size();
        if (keepNames) {
            headerBuffer_.resize(body);
            if (archive_->Read(headerBuffer_) != body) ReportLhaError(kCantRead);
            names.Take(headerBuffer_);
        } else if (!archive_->Skip(body)) {
            ReportLhaError(kCantRead);
        }
        if (archive_->Read(next) != next.size()) ReportLhaError(kCantRead);
        size = Word(next);
    }
    if (keepNames) names.ApplyTo(member_);
}

void LhaReader::SkipMemberData() {
    // Where the seek ends up shows when the next header is read.
    archive_->Skip(PackedRemaining);
}

void LhaReader::WriteWithCrc(const std::uint8_t* buffer, std::size_t count, OutputFile& output) {
    const std::span<const std::uint8_t> bytes(buffer, count);
    if (output.Write(bytes) < count) ReportLhaError(kUnableToWrite);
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
    const std::string outputPath = destinationDir + "\\" + member_.Name;
    report_.ShowOutputName(outputPath);

    // A name that would leave the destination is never written, nor looked up there.
    if (!IsConfinedMemberName(member_.Name) || outputPath.size() > options_.maxPathLength) {
        report_.ReportMemberError(MemberMessage::CannotOpen, member_.Name);
        SkipMemberData();
        return;
    }
    if (options_.makeDirectories && member_.MethodText() == "-lhd-") {
        if (!MakeDirectoryEntry(outputPath)) {
            report_.ReportMemberError(MemberMessage::CannotOpen, member_.Name);
        }
        SkipMemberData();
        return;
    }

    if (files_.ExistsNormalFile(outputPath)) {
        if (report_.AskForOverwrite()) {
            const std::string newPath = DirectoryPart(ArchivePath) + member_.Name;
            if (!report_.AskOverwrite(outputPath, newPath, member_)) {
                SkipMemberData();
                return;
            }
        }
        files_.ClearReadOnly(outputPath);
    }
    // The output exists before the method is examined: an unknown method leaves it empty.
    auto output = files_.CreateOutput(outputPath);
    if (!output) {
        report_.ReportMemberError(MemberMessage::CannotOpen, member_.Name);
        SkipMemberData();
        return;
    }

    MemberCrc = 0;
    const char method = member_.MethodDigit();
    if (method == '0' || method == '4' || method == '5') {
        WriteMemberData(*output, method);
    } else {
        report_.ReportMemberError(MemberMessage::UnknownMethod, std::string());
        SkipMemberData();
    }
    output->SetDosDateTime(member_.Time, member_.Date);
    output.reset();
    if (MemberCrc != StoredCrc) report_.ReportMemberError(MemberMessage::CrcError, std::string());
}

void LhaReader::WriteMemberData(OutputFile& output, char method) {
    ReadExtendedHeaders(false);
    MemberCrc = 0;
    const bool stored = method == '0';
    if (!stored) decoder_.StartDecoding(*archive_, PackedRemaining);

    const std::uint32_t total = UnpackedRemaining;
    while (UnpackedRemaining != 0) {
        report_.MoveLamp();
        report_.PumpMessages();
        const std::size_t n = std::min<std::uint32_t>(UnpackedRemaining, kWindowSize);
        if (!stored) {
            decoder_.DecodeChunk(n, ExtractBuffer.data());
        } else if (archive_->Read(std::span(ExtractBuffer.data(), n)) != n) {
            ReportLhaError(kCantRead);
        }
        WriteWithCrc(ExtractBuffer.data(), n, output);
        UnpackedRemaining -= static_cast<std::uint32_t>(n);
        // Formed in 64 bits: a 32-bit product wraps for members above 42 MB.
        const std::uint64_t done = total - UnpackedRemaining;
        report_.SetPercent(static_cast<unsigned>(done * 100 / total));
    }
    report_.PumpMessages();
    report_.SetPercent(100);
}

}  // namespace archive
