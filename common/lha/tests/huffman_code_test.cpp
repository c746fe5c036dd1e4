/*
 * Checks the Huffman helpers against hand-worked results. BuildCodeLengths should give optimal
 * lengths for small alphabets and no code when fewer than two symbols are used. Under a depth
 * limit its lengths should stay complete and ordered. SingleSymbol names the only used symbol or
 * returns -1, and CanonicalCodes numbers codes by length, then by symbol. Two local helpers judge
 * the results: a Kraft sum checks that the code is complete, and a frequency-weighted bit count
 * measures its cost.
 */
#include "common/lha/huffman_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lha {
namespace {

// Each used length len adds 2^(kLongestCode - len), so a complete code sums to exactly
// 2^kLongestCode. Unused symbols (length 0) add nothing, so a result with no codes sums to 0.
std::uint64_t KraftSum(const std::vector<std::uint8_t>& lengths) {
    std::uint64_t sum = 0;
    for (auto len : lengths) {
        if (len != 0) sum += std::uint64_t{1} << (kLongestCode - len);
    }
    return sum;
}

// Total coded size, the sum of frequency times length; l must have at least as many entries as f.
std::uint64_t CodedBits(const std::vector<std::uint32_t>& f, const std::vector<std::uint8_t>& l) {
    std::uint64_t bits = 0;
    for (std::size_t s = 0; s < f.size(); ++s) bits += std::uint64_t{f[s]} * l[s];
    return bits;
}

TEST(HuffmanCode, OptimalLengthsForSmallAlphabets) {
    struct Case {
        std::vector<std::uint32_t> frequencies;
        std::vector<std::uint8_t> lengths;
    };
    // Trace of the first case: merging 1+1=2, then 2+2=4, then 4+4=8 puts the symbols at depths 3,
    // 3, 2 and 1. The Kraft sum is 1/8+1/8+1/4+1/2=1.
    const Case cases[] = {
        {{1, 1, 2, 4}, {3, 3, 2, 1}},
        {{5, 5}, {1, 1}},
        {{0, 9, 0, 3, 3}, {0, 1, 0, 2, 2}},
        {{10, 10, 10, 10}, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildCodeLengths(c.frequencies), c.lengths);
    }
}

TEST(HuffmanCode, FewerThanTwoSymbolsHaveNoCode) {
    const std::vector<std::uint32_t> none(14, 0);
    std::vector<std::uint32_t> one(14, 0);
    // A lone used symbol gets length 0 like the rest, so the caller must find it through
    // SingleSymbol; one more used symbol (index 2) makes that return -1.
    one[9] = 40;
    EXPECT_EQ(KraftSum(BuildCodeLengths(none)), 0u);
    EXPECT_EQ(KraftSum(BuildCodeLengths(one)), 0u);
    EXPECT_EQ(SingleSymbol(none), -1);
    EXPECT_EQ(SingleSymbol(one), 9);
    one[2] = 1;
    EXPECT_EQ(SingleSymbol(one), -1);
}

TEST(HuffmanCode, LengthsAreLimitedAndTheCodeStaysComplete) {
    // Fibonacci frequencies give an unlimited Huffman code one bit longer per symbol.
    std::vector<std::uint32_t> frequencies;
    // Frequencies 1, 1, 2, 3, 5, … for 30 symbols, padded to 510 entries with unused zeros.
    std::uint32_t a = 1, b = 1;
    for (int s = 0; s < 30; ++s) {
        frequencies.push_back(a);
        const std::uint32_t next = a + b;
        a = b;
        b = next;
    }
    frequencies.resize(510, 0);
    // For each limit, the deepest code must reach exactly that limit and the Kraft sum, taken
    // against that limit, must equal 2^limit.
    for (unsigned longest : {16u, 12u, 7u}) {
        const auto lengths = BuildCodeLengths(frequencies, longest);
        EXPECT_EQ(*std::max_element(lengths.begin(), lengths.end()), longest);
        std::uint64_t sum = 0;
        for (auto len : lengths) {
            if (len != 0) sum += std::uint64_t{1} << (longest - len);
        }
        EXPECT_EQ(sum, std::uint64_t{1} << longest) << longest;
        // Still ordered: a more frequent symbol never gets a longer code.
        for (int s = 1; s < 30; ++s) EXPECT_LE(lengths[s], lengths[s - 1]);
    }
    // The unlimited optimum is 29 bits deep; the limit costs only a little.
    const auto limited = BuildCodeLengths(frequencies, 16);
    const auto loose = BuildCodeLengths(frequencies, 40);
    EXPECT_EQ(*std::max_element(loose.begin(), loose.end()), 29);
    // The capped code must cost less than 1.001 times the uncapped one, in integer arithmetic.
    EXPECT_LT(CodedBits(frequencies, limited), CodedBits(frequencies, loose) * 1001 / 1000);
}

TEST(HuffmanCode, CanonicalCodesByLengthThenSymbol) {
    // Symbol 3 has length 0 and is given no code.
    const std::vector<std::uint8_t> lengths = {3, 3, 2, 0, 1};
    const std::vector<std::uint16_t> codes = CanonicalCodes(lengths);
    // 4: "0"; 2: "10"; 0: "110"; 1: "111".
    EXPECT_EQ(codes[4], 0b0);
    EXPECT_EQ(codes[2], 0b10);
    EXPECT_EQ(codes[0], 0b110);
    EXPECT_EQ(codes[1], 0b111);
}

}  // namespace
}  // namespace lha
