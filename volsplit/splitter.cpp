#include "volsplit/splitter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "common/volume/volume_header.h"
#include "tools/common/temporary_file.h"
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
    // The names the volumes will get, the first volume first.
    std::vector<std::string> OutputNames(std::int64_t fileSize) const;
    // Refuses, before anything is written, an output that is the input (also through a link or
    // another name), or that a folder stands in the way of.
    bool CheckOutputs(const std::vector<std::string>& names);
    // A new volume under a temporary name beside `name`, its header written; nothing after the
    // message when that fails.
    std::optional<tools::TemporaryFile> Begin(const std::string& name,
                                              const volume::VolumeHeader& header);
    // Copies `count` bytes from the input to `file` in pieces of at most one buffer.
    bool CopyShare(tools::TemporaryFile& file, std::int64_t count);
    // Gives the complete volume its name.
    bool Finish(tools::TemporaryFile& file);
    int SplitInto(tools::TemporaryFile first, std::int64_t fileSize);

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
    // Refused before any output exists: sizes beyond 32 bits, names the header cannot hold, and
    // outputs that would overwrite the input.
    if (fileSize > kLargestInput) {
        Print(err_, texts::kTooLarge, request_.input.c_str(), static_cast<long long>(fileSize));
        return kFailure;
    }
    if (!CheckNamesFit(fileSize) || !CheckOutputs(OutputNames(fileSize))) return kFailure;

    if (fileSize <= request_.cutSize) {
        // The output is created empty, as the tool always left it in this case.
        tools::TemporaryFile empty(request_.output);
        if (!empty.IsOpen()) {
            Print(err_, texts::kOpenOutput, request_.output.c_str());
            return kFailure;
        }
        Print(err_, texts::kSize, request_.input.c_str(), static_cast<long>(fileSize),
              static_cast<long>(request_.cutSize));
        empty.Commit();
        return kFailure;
    }
    // The first volume of a split always names follower 0: the input is larger than one share.
    const volume::VolumeHeader header = request_.cutSize == 0
                                            ? volume::VolumeHeader::Whole()
                                            : volume::VolumeHeader::Piece(FollowerName(base_, 0));
    auto output = Begin(request_.output, header);
    if (!output) return kFailure;

    buffer_.reset(new (std::nothrow) std::uint8_t[kBufferSize]);
    if (!buffer_) {
        Print(err_, "%s", texts::kMemory);
        return kFailure;
    }

    if (request_.cutSize == 0)
        return CopyShare(*output, fileSize) && Finish(*output) ? kSuccess : kFailure;
    return SplitInto(std::move(*output), fileSize);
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

std::vector<std::string> Splitter::OutputNames(std::int64_t fileSize) const {
    std::vector<std::string> names{request_.output};
    if (request_.cutSize == 0 || fileSize <= request_.cutSize) return names;
    const std::int64_t volumes = VolumeCount(fileSize, request_.cutSize);
    for (std::int64_t k = 0; k + 1 < volumes; ++k) names.push_back(FollowerName(base_, k));
    return names;
}

bool Splitter::CheckOutputs(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (input_.IsSameFileAs(name)) {
            Print(err_, texts::kOutputIsInput, name.c_str(), request_.input.c_str());
            return false;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(name, ec)) {
            Print(err_, texts::kOpenOutput, name.c_str());
            return false;
        }
    }
    return true;
}

std::optional<tools::TemporaryFile> Splitter::Begin(const std::string& name,
                                                    const volume::VolumeHeader& header) {
    tools::TemporaryFile file(name);
    if (!file.IsOpen()) {
        Print(err_, texts::kOpenOutput, name.c_str());
        return std::nullopt;
    }
    const volume::EncodedHeader bytes = volume::EncodeVolumeHeader(header);
    if (!file.Write(bytes)) {
        Print(err_, texts::kWrite, name.c_str());
        return std::nullopt;
    }
    return file;
}

bool Splitter::CopyShare(tools::TemporaryFile& file, std::int64_t count) {
    // The share moves inside the kernel where the host can do that; whatever is left (all of it
    // where the host cannot) passes through the buffer in pieces of at most its size, each read
    // in one read and written in one write, which also tells a short read from a short write.
    count -= static_cast<std::int64_t>(
        input_.CopyTo(file.Descriptor(), static_cast<std::size_t>(count)));
    while (count > 0) {
        const std::size_t piece = static_cast<std::size_t>(
            std::min<std::int64_t>(count, static_cast<std::int64_t>(kBufferSize)));
        if (input_.Read(buffer_.get(), piece) != piece) {
            Print(err_, texts::kRead, request_.input.c_str());
            return false;
        }
        if (!file.Write({buffer_.get(), piece})) {
            Print(err_, texts::kWrite, file.FinalPath().c_str());
            return false;
        }
        count -= static_cast<std::int64_t>(piece);
    }
    return true;
}

bool Splitter::Finish(tools::TemporaryFile& file) {
    if (file.Commit()) return true;
    Print(err_, texts::kWrite, file.FinalPath().c_str());
    return false;
}

int Splitter::SplitInto(tools::TemporaryFile first, std::int64_t fileSize) {
    const std::int64_t cut = request_.cutSize;
    tools::TemporaryFile current = std::move(first);
    std::int64_t copied = 0;
    for (std::int64_t k = 0;; ++k) {
        const std::int64_t share = std::min(cut, fileSize - copied);
        if (!CopyShare(current, share) || !Finish(current)) return kFailure;
        copied += share;
        if (copied >= fileSize) return kSuccess;

        // Volume k + 1 is follower k; it names follower k + 1 when another volume comes after it.
        const bool more = (k + 2) * cut < fileSize;
        auto next = Begin(FollowerName(base_, k),
                          volume::VolumeHeader::Piece(more ? FollowerName(base_, k + 1) : ""));
        if (!next) return kFailure;
        current = std::move(*next);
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
