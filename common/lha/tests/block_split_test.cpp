// Blocks end where the statistics of the tokens change.
#include "common/lha/block_encoder.h"
#include "common/lha/lh5_encoder.h"

#include <gtest/gtest.h>

#include "common/lha/tests/lh5_decode.h"
#include "common/lha/tests/sample_data.h"

namespace lha::testing {
namespace {

class CountingSink : public TokenSink {
  public:
    void Add(Token) override { ++count; }
    std::size_t count = 0;
};

std::size_t TokenCount(const Bytes& input) {
    CountingSink sink;
    ParseTokens(input, {}, sink);
    return sink.count;
}

// The symbol count of the stream's first block: its first 16 bits.
std::size_t FirstBlockSymbols(const Bytes& packed) {
    return packed[0] << 8 | packed[1];
}

// Random bytes from one quarter of the byte values: few matches, the same statistics throughout.
Bytes QuarterAlphabet(std::size_t size, std::uint32_t seed, std::uint8_t quarter) {
    Bytes out = RandomBytes(size, seed);
    for (auto& b : out) b = static_cast<std::uint8_t>(quarter << 6 | (b & 0x3F));
    return out;
}

TEST(BlockSplit, OneBlockWhileTheStatisticsHold) {
    const Bytes input = QuarterAlphabet(40000, 21, 0);
    EXPECT_EQ(FirstBlockSymbols(CompressLh5(input)), TokenCount(input));
}

TEST(BlockSplit, ANewBlockWhereTheDataChanges) {
    // Bytes of one alphabet, then of another: a block for each.
    Bytes input = QuarterAlphabet(30000, 22, 0);
    const std::size_t textTokens = TokenCount(input);
    const Bytes binary = QuarterAlphabet(30000, 23, 3);
    input.insert(input.end(), binary.begin(), binary.end());
    const Bytes packed = CompressLh5(input);
    const std::size_t first = FirstBlockSymbols(packed);
    // The cut falls on a segment boundary next to the change.
    EXPECT_LT(first, TokenCount(input));
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>(textTokens), 2048.0);
    EXPECT_EQ(DecodeLh5(packed, input.size()), input);
}

TEST(BlockSplit, EstimateMatchesTheWrittenSize) {
    const Bytes input = SampleText(20000, 24);
    std::vector<Token> tokens;
    struct Collect : TokenSink {
        std::vector<Token>& out;
        explicit Collect(std::vector<Token>& o) : out(o) {}
        void Add(Token t) override { out.push_back(t); }
    } collect(tokens);
    ParseTokens(input, {}, collect);
    SymbolStatistics statistics;
    std::uint64_t extra = 0;
    for (Token t : tokens) {
        statistics.Add(t);
        if (IsMatch(t) && DistanceClass(t.offset) > 1) extra += DistanceClass(t.offset) - 1;
    }
    std::vector<std::uint8_t> out;
    BitWriter bits(out);
    WriteBlock(tokens, bits);
    EXPECT_EQ(bits.BitCount(), EstimateBlockBits(statistics) + extra);
}

}  // namespace
}  // namespace lha::testing
