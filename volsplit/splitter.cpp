#include "volsplit/splitter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

#include "common/volume/volume_header.h"
#include "volsplit/arguments.h"
#include "volsplit/host_file.h"
#include "volsplit/texts.h"
#include "volsplit/volume_names.h"

namespace volsplit {

namespace {

constexpr std::size_t kBufferSize = 50000;
constexpr std::int64_t kLargestInput = INT32_MAX;  // file sizes are signed 32-bit

enum ExitStatus { kSuccess = 0, kFailure = 1, kUsage = 2 };

[[gnu::format(printf, 2, 3)]] void Print(const TextSink& sink, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    sink(text);
}

class Splitter {
  public:
    Splitter(const SplitRequest& request, const TextSink& err) : request_(request), err_(err) {}

    int Run();

  private:
    bool CheckNamesFit(std::int64_t fileSize);
    bool WriteHeader(HostFile& file, const std::string& name, const volume::VolumeHeader& header);
    // Copies `count` bytes from the input to `file` in pieces of at most one buffer.
    bool CopyShare(HostFile& file, const std::string& name, std::int64_t count);
    int SplitInto(HostFile first, std::int64_t fileSize);

    const SplitRequest& request_;
    const TextSink& err_;
    std::string base_;
    HostFile input_;
    std::unique_ptr<std::uint8_t[]> buffer_;
};

int Splitter::Run() {
    if (request_.cutSize != 0) base_ = BaseName(request_.output);

    input_ = HostFile::OpenForReading(request_.input);
    if (!input_.IsOpen()) {
        Print(err_, texts::kOpenInput, request_.input.c_str());
        return kFailure;
    }
    const std::int64_t fileSize = input_.MeasureLength();
    if (fileSize < 0) {
        Print(err_, texts::kRead, request_.input.c_str());
        return kFailure;
    }
    // Refused before any output exists: sizes beyond 32 bits and names the header cannot hold.
    if (fileSize > kLargestInput) {
        Print(err_, texts::kTooLarge, request_.input.c_str(), static_cast<long long>(fileSize));
        return kFailure;
    }
    if (!CheckNamesFit(fileSize)) return kFailure;

    HostFile output = HostFile::Create(request_.output);
    if (!output.IsOpen()) {
        Print(err_, texts::kOpenOutput, request_.output.c_str());
        return kFailure;
    }
    if (fileSize <= request_.cutSize) {
        Print(err_, texts::kSize, request_.input.c_str(), static_cast<long>(fileSize),
              static_cast<long>(request_.cutSize));
        return kFailure;
    }
    // The first volume of a split always names follower 0: the input is larger than one share.
    const volume::VolumeHeader header = request_.cutSize == 0
                                            ? volume::VolumeHeader::Whole()
                                            : volume::VolumeHeader::Piece(FollowerName(base_, 0));
    if (!WriteHeader(output, request_.output, header)) return kFailure;

    buffer_.reset(new (std::nothrow) std::uint8_t[kBufferSize]);
    if (!buffer_) {
        Print(err_, "%s", texts::kMemory);
        return kFailure;
    }

    if (request_.cutSize == 0) {
        return CopyShare(output, request_.output, fileSize) ? kSuccess : kFailure;
    }
    return SplitInto(std::move(output), fileSize);
}

bool Splitter::CheckNamesFit(std::int64_t fileSize) {
    if (request_.cutSize == 0 || fileSize <= request_.cutSize) return true;
    // The last follower has the largest number and so the longest name.
    const std::int64_t volumes = VolumeCount(fileSize, request_.cutSize);
    const std::string longest = FollowerName(base_, volumes - 2);
    if (longest.size() <= volume::kMaxNextNameLength) return true;
    Print(err_, texts::kNameTooLong, longest.c_str());
    return false;
}

bool Splitter::WriteHeader(HostFile& file, const std::string& name,
                           const volume::VolumeHeader& header) {
    const volume::EncodedHeader bytes = volume::EncodeVolumeHeader(header);
    if (file.Write(bytes.data(), bytes.size()) == bytes.size()) return true;
    Print(err_, texts::kWrite, name.c_str());
    return false;
}

bool Splitter::CopyShare(HostFile& file, const std::string& name, std::int64_t count) {
    // The share moves inside the kernel where the host can do that; whatever is left (all of it
    // where the host cannot) passes through the buffer in pieces of at most its size, each read
    // in one read and written in one write, which also tells a short read from a short write.
    count -= static_cast<std::int64_t>(file.CopyFrom(input_, static_cast<std::size_t>(count)));
    while (count > 0) {
        const std::size_t piece = static_cast<std::size_t>(
            std::min<std::int64_t>(count, static_cast<std::int64_t>(kBufferSize)));
        if (input_.Read(buffer_.get(), piece) != piece) {
            Print(err_, texts::kRead, request_.input.c_str());
            return false;
        }
        if (file.Write(buffer_.get(), piece) != piece) {
            Print(err_, texts::kWrite, name.c_str());
            return false;
        }
        count -= static_cast<std::int64_t>(piece);
    }
    return true;
}

int Splitter::SplitInto(HostFile first, std::int64_t fileSize) {
    const std::int64_t cut = request_.cutSize;
    HostFile current = std::move(first);
    std::string currentName = request_.output;
    std::int64_t copied = 0;
    for (std::int64_t k = 0;; ++k) {
        const std::int64_t share = std::min(cut, fileSize - copied);
        if (!CopyShare(current, currentName, share)) return kFailure;
        copied += share;
        current.Close();
        if (copied >= fileSize) return kSuccess;

        // Volume k + 1 is follower k; it names follower k + 1 when another volume comes after it.
        currentName = FollowerName(base_, k);
        const bool more = (k + 2) * cut < fileSize;
        const volume::VolumeHeader header =
            volume::VolumeHeader::Piece(more ? FollowerName(base_, k + 1) : std::string());
        current = HostFile::Create(currentName);
        if (!current.IsOpen()) {
            Print(err_, texts::kOpenOutput, currentName.c_str());
            return kFailure;
        }
        if (!WriteHeader(current, currentName, header)) return kFailure;
    }
}

}  // namespace

int RunVolsplit(std::span<const std::string> args, const TextSink& out, const TextSink& err) {
    const ParsedArguments parsed = ParseArguments(args);
    if (const auto* usage = std::get_if<ShowUsage>(&parsed)) {
        for (const char* piece : texts::kUsage) out(piece);
        return usage->asked ? kSuccess : kUsage;
    }
    Splitter splitter(std::get<SplitRequest>(parsed), err);
    return splitter.Run();
}

}  // namespace volsplit
