#include "common/lha/tests/lh5_decode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "common/lha/archive_input.h"
#include "common/lha/huffman_decoder.h"

namespace lha::testing {

namespace {

class BytesSource : public archive::ArchiveSource {
  public:
    explicit BytesSource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::size_t Read(std::span<std::uint8_t> into) override {
        const std::size_t n = std::min(into.size(), bytes_.size() - position_);
        std::memcpy(into.data(), bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    bool Seek(std::uint64_t position) override {
        if (position > bytes_.size()) return false;
        position_ = position;
        return true;
    }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
};

class ThrowingSink : public archive::LhaErrorSink {
  public:
    [[noreturn]] void ReportLhaError(std::string_view message) override {
        throw std::runtime_error(std::string(message));
    }
};

}  // namespace

std::vector<std::uint8_t> DecodeLh5(const std::vector<std::uint8_t>& packed, std::size_t size) {
    archive::ArchiveInput input(std::make_unique<BytesSource>(packed));
    ThrowingSink errors;
    archive::HuffmanDecoder decoder(errors);
    auto window = std::make_unique<std::uint8_t[]>(archive::kWindowSize);
    std::uint32_t packedRemaining = static_cast<std::uint32_t>(packed.size());
    decoder.StartDecoding(input, packedRemaining);
    std::vector<std::uint8_t> out;
    out.reserve(size);
    while (out.size() < size) {
        const std::size_t chunk = std::min(archive::kWindowSize, size - out.size());
        decoder.DecodeChunk(chunk, window.get());
        out.insert(out.end(), window.get(), window.get() + chunk);
    }
    return out;
}

}  // namespace lha::testing
