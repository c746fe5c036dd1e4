/*
 * Runs the archive reader's own -lh5- decoder over a byte vector. BytesSource serves the vector
 * through ArchiveInput, and ThrowingSink turns any decoder fault into std::runtime_error carrying
 * the fault's text. DecodeLh5 starts the decoder over the whole vector and collects chunks until
 * it holds the requested size.
 */
#include "common/lha/tests/lh5_decode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "common/lha/archive_input.h"
#include "common/lha/lzh_methods.h"

namespace lha::testing {

namespace {

class BytesSource : public lha::ArchiveSource {
  public:
    explicit BytesSource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::size_t Read(std::span<std::uint8_t> into) override {
        // Clamps to the bytes left, so a read at the end returns 0; Seek keeps position_ within
        // the vector's size.
        const std::size_t n = std::min(into.size(), bytes_.size() - position_);
        std::memcpy(into.data(), bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    bool Seek(std::uint64_t position) override {
        // A seek exactly to the end is accepted and leaves nothing to read.
        if (position > bytes_.size()) return false;
        position_ = position;
        return true;
    }

  private:
    // Holds a reference, so the vector must outlive the source; DecodeLh5's packed argument does.
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
};

class ThrowingSink : public lha::LhaErrorSink {
  public:
    [[noreturn]] void ReportFault(lha::ArchiveFault fault) override {
        throw std::runtime_error(std::string(lha::FaultText(fault)));
    }
};

}  // namespace

std::vector<std::uint8_t> DecodeLh5(const std::vector<std::uint8_t>& packed, std::size_t size) {
    lha::ArchiveInput input(std::make_unique<BytesSource>(packed));
    ThrowingSink errors;
    const auto decoder = lha::LzhMethods()[lha::FindLzhMethod("-lh5-").value()].makeDecoder(errors);
    // The whole vector is given as the member's packed length.
    decoder->Start(input, static_cast<std::uint32_t>(packed.size()));
    std::vector<std::uint8_t> out;
    out.reserve(size);
    // Each call asks for at most kChunkSize bytes, and the last call only for the remainder. With
    // 8192-byte chunks, a size of 20000 asks for 8192, 8192 and 3616.
    while (out.size() < size) {
        const auto chunk = decoder->Decode(std::min(lha::kChunkSize, size - out.size()));
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

}  // namespace lha::testing
