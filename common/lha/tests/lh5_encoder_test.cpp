// Round trips through the reader's decoder: whatever the compressor writes must decode to the
// input, byte for byte, for every kind of data.
#include "common/lha/lh5_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "common/lha/tests/lh5_decode.h"
#include "common/lha/tests/sample_data.h"

namespace lha::testing {
namespace {

struct RoundTrip {
    std::string name;
    Bytes input;
};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<RoundTrip> RoundTrips() {
    const Bytes far = RandomBytes(8192, 3);
    return {
        {"Empty", {}},
        {"OneByte", {0x41}},
        {"TwoBytes", {0x00, 0xFF}},
        {"LongRun", Bytes(200000, 'a')},
        {"Random", RandomBytes(50000, 1)},
        {"Text", SampleText(120000, 2)},
        // Matches exactly one window back, and the longest matches.
        {"WindowDistance", Concat({far, far, far})},
        {"TextThenRandomThenRun", Concat({SampleText(30000, 4), RandomBytes(20000, 5),
                                          Bytes(5000, 0), SampleText(30000, 6)})},
        {"SkewedLiterals", FibonacciBytes(24)},
        // More symbols than one block can hold.
        {"ManySymbols", RandomBytes(150000, 8)},
    };
}

class Lh5RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(Lh5RoundTrip, DecodesToTheInput) {
    const Bytes& input = GetParam().input;
    const Bytes packed = CompressLh5(input);
    EXPECT_EQ(DecodeLh5(packed, input.size()), input);
}

std::string CaseName(const ::testing::TestParamInfo<RoundTrip>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, Lh5RoundTrip, ::testing::ValuesIn(RoundTrips()), CaseName);

TEST(Lh5Encoder, CompressesWhatRepeats) {
    const Bytes text = SampleText(100000, 9);
    EXPECT_LT(CompressLh5(text).size(), text.size() / 3);
    // A run costs a few bits per 256 bytes.
    EXPECT_LT(CompressLh5(Bytes(100000, 'x')).size(), 400u);
    // Random data grows only by its code descriptions.
    const Bytes random = RandomBytes(50000, 10);
    EXPECT_LT(CompressLh5(random).size(), random.size() + random.size() / 50);
}

// Decoders of the LHa-for-UNIX family lose the last step of a stream whose last code ends at a
// byte's end, and libarchive refuses a whole spare byte: every stream ends inside its last byte.
TEST(Lh5Encoder, StreamsEndInsideTheirLastByte) {
    for (std::size_t size = 1; size < 1200; size += 7) {
        for (const Bytes& input : {Bytes(size, 0xE5), SampleText(size, 13)}) {
            const Lh5Stream stream = CompressLh5Stream(input);
            EXPECT_NE(stream.bits % 8, 0u) << size;
            EXPECT_EQ(stream.bytes.size(), (stream.bits + 7) / 8);
            EXPECT_EQ(DecodeLh5(stream.bytes, input.size()), input) << size;
        }
    }
    // The case that needs it: a run of 300 bytes codes into exactly 96 bits without padding.
    EXPECT_EQ(CompressLh5Stream(Bytes(300, 0xE5)).bytes.size(), 13u);
}

TEST(Lh5Encoder, SettingsChangeTheParseNotTheResult) {
    const Bytes input = Concat({SampleText(40000, 11), RandomBytes(3000, 12)});
    EncoderSettings quick;
    quick.matcher.maxChain = 1;
    quick.matcher.lazyLength = 3;
    quick.segmentSymbols = 100;
    const Bytes a = CompressLh5(input, quick);
    const Bytes b = CompressLh5(input);
    EXPECT_NE(a, b);
    EXPECT_EQ(DecodeLh5(a, input.size()), input);
    EXPECT_LE(b.size(), a.size());
}

}  // namespace
}  // namespace lha::testing
