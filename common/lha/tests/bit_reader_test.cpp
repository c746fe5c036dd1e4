// The bit reader against the byte-at-a-time rule: after consuming C bits it has taken
// ceil((C + 16) / 8) bytes, never more than the packed size, whatever it fetched ahead.
#include "common/lha/bit_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "common/lha/tests/memory_files.h"

namespace lha::testing {
namespace {

struct Case {
    std::vector<unsigned> skips;  // bits consumed between the checks
    std::uint32_t packed;         // the member's packed size
    std::size_t fileSize;         // bytes the file holds from the member on
};

// The reference: the stream's bits, zeros after the packed size, 0xFF past the end of the file.
unsigned ReferenceBits(const Bytes& file, std::uint32_t packed, std::size_t bit, unsigned n) {
    unsigned value = 0;
    for (unsigned i = 0; i < n; ++i) {
        const std::size_t byte = (bit + i) / 8;
        const unsigned b = byte >= packed ? 0 : byte >= file.size() ? 0xFF : file[byte];
        value = (value << 1) | ((b >> (7 - (bit + i) % 8)) & 1);
    }
    return value;
}

class BitReaderRule : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        Bytes file(GetParam().fileSize);
        for (std::size_t i = 0; i < file.size(); ++i) {
            file[i] = static_cast<std::uint8_t>(i * 73 + 5);
        }
        files_.archives["A"] = file;
        input_ = std::make_unique<ArchiveInput>(files_.OpenArchive("A"));
        bits_.Attach(*input_, GetParam().packed);
        bits_.PrimeBits();
    }
    const Bytes& File() const { return files_.archives.at("A"); }
    unsigned Reference(unsigned n) const {
        return ReferenceBits(File(), GetParam().packed, consumed_, n);
    }
    // Detaches and attaches again, as the decoder does between chunks: the stream must stand
    // where the byte-at-a-time reader would.
    void DetachAndAttach() {
        const Case& c = GetParam();
        const std::uint32_t left = bits_.Detach();
        const std::size_t taken = std::min<std::size_t>((consumed_ + 16 + 7) / 8, c.packed);
        EXPECT_EQ(left, c.packed - taken) << consumed_;
        EXPECT_EQ(input_->Position(), std::min(taken, File().size())) << consumed_;
        bits_.Attach(*input_, left);
    }

    MemoryFiles files_;
    std::unique_ptr<ArchiveInput> input_;
    BitReader bits_;
    std::size_t consumed_ = 0;
};

TEST_P(BitReaderRule, TakesBytesOnlyAsTheWindowNeedsThem) {
    for (const unsigned n : GetParam().skips) {
        DetachAndAttach();
        EXPECT_EQ(bits_.BitWindow(), Reference(16)) << consumed_;
        EXPECT_EQ(bits_.TakeBits(n), Reference(n)) << consumed_;
        consumed_ += n;
    }
}

// The decoder's way: one refill check for several codes, the window made whole again before
// Detach().
TEST_P(BitReaderRule, ReservedTakesKeepTheRule) {
    for (const unsigned n : GetParam().skips) {
        bits_.Reserve(16);
        DetachAndAttach();
        bits_.Reserve(3 * 16);
        for (const unsigned width : {n, 16u - n % 17, n}) {
            EXPECT_EQ(bits_.TakeReservedBits(width), Reference(width)) << consumed_;
            consumed_ += width;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitReaderRule,
    ::testing::Values(Case{{0, 1, 7, 8, 16, 3, 13, 16, 16, 5}, 200, 200},
                      Case{std::vector<unsigned>(300, 11), 1000, 1000},
                      // The packed data ends first: zero bits follow, no byte beyond is taken.
                      Case{{16, 16, 5, 16, 16, 16, 16}, 9, 40},
                      // The file ends first: 0xFF bytes, the position stays at the end.
                      Case{{16, 16, 16, 16, 9, 16, 16}, 30, 7},
                      // Across the input's 64 KiB buffer.
                      Case{std::vector<unsigned>(40000, 13), 70000, 70000}));

}  // namespace
}  // namespace lha::testing
