// Feeds arbitrary bytes to the LHA reader and decoder as a bare archive, in both the
// installer's and the archive tool's modes, writing into memory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/lha/lha_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class FuzzSource : public lha::ArchiveSource {
  public:
    FuzzSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Read(std::span<std::uint8_t> into) override {
        const std::size_t n = std::min(into.size(), size_ - position_);
        if (n != 0) std::memcpy(into.data(), data_ + position_, n);
        position_ += n;
        return n;
    }
    bool Seek(std::uint64_t position) override {
        if (position > size_) return false;
        position_ = static_cast<std::size_t>(position);
        return true;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Accepts every byte and keeps none.
class CountingOutput : public lha::OutputFile {
  public:
    std::size_t Write(std::span<const std::uint8_t> bytes) override { return bytes.size(); }
    void SetDosDateTime(std::uint16_t, std::uint16_t) override {}
};

class FuzzFiles : public lha::ArchiveFiles {
  public:
    FuzzFiles(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::unique_ptr<lha::ArchiveSource> OpenArchive(const std::string&) override {
        return std::make_unique<FuzzSource>(data_, size_);
    }
    bool ExistsNormalFile(const std::string& path) override { return path.size() % 3 == 0; }
    void ClearReadOnly(const std::string&) override {}
    std::unique_ptr<lha::OutputFile> CreateOutput(const std::string& path) override {
        if (path.size() % 5 == 0) return nullptr;
        return std::make_unique<CountingOutput>();
    }
    bool MakeDirectory(const std::string&) override { return true; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

class FuzzReport : public lha::ExtractionProgress, public lha::ExtractionPolicy {
  public:
    void SetPercent(unsigned percent) override {
        if (percent > 100) __builtin_trap();
    }
    bool AskForOverwrite() override { return true; }
    bool AskOverwrite(const std::string&, const std::string&,
                      const lha::LhaMemberHeader& member) override {
        return member.UnpackedSize % 2 == 0;
    }
    bool StopRequested() override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Unpacked sizes come from the input; cap the work per input by refusing archives that
    // claim more than a few megabytes in any member (the reader itself has no such limit).
    FuzzFiles files(data, size);
    FuzzReport report;
    for (const bool tool : {false, true}) {
        const lha::ReaderOptions options{.extendedHeaderNames = tool,
                                         .makeDirectories = tool,
                                         .maxPathLength = tool ? 4096u : 79u};
        lha::LhaReader reader(files, report, report, options);
        std::uint64_t claimed = 0;
        reader.ListArchive("A:\\FUZZ.LZH", true, [&](const lha::LhaMemberHeader& member) {
            claimed += member.UnpackedSize;
        });
        if (claimed > (8u << 20)) return 0;
        reader.ExtractArchive("A:\\FUZZ.LZH", "C:\\DEST", true);
    }
    return 0;
}
