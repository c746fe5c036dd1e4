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

// A last block of the 256 byte values once each has eight-bit codes that one symbol of the
// code-length code sends, and no distance code: no zero length can pad it. Wherever the block
// before leaves it, the stream still ends inside a byte and decodes.
TEST(BlockSplit, ALastBlockWithoutRoomForPaddingStillEndsInsideAByte) {
    std::vector<Token> all;
    for (unsigned b = 0; b < 256; ++b) all.push_back(LiteralToken(static_cast<std::uint8_t>(b)));
    for (std::size_t lead = 1; lead <= 24; ++lead) {
        // 'A' and 'B' by turns: a bit each, so the last block starts at every bit of a byte.
        Bytes input;
        std::vector<Token> first;
        for (std::size_t i = 0; i < lead; ++i) {
            input.push_back(i % 2 == 0 ? 'A' : 'B');
            first.push_back(LiteralToken(input.back()));
        }
        std::vector<std::uint8_t> out;
        BitWriter bits(out);
        WriteBlock(first, bits);
        WriteBlock(all, bits, true);
        EXPECT_NE(bits.BitCount() % 8, 0u) << lead;
        bits.Flush();
        for (unsigned b = 0; b < 256; ++b) input.push_back(static_cast<std::uint8_t>(b));
        EXPECT_EQ(DecodeLh5(out, input.size()), input) << lead;
    }
}

}  // namespace
}  // namespace lha::testing
