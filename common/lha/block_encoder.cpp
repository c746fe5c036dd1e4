#include "common/lha/block_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "common/lha/huffman_code.h"

namespace lha {

namespace {

// The code-length code: 0 is one zero length, 1 a run of 3 to 18 zeros (4 more bits), 2 a run
// of 20 to 531 zeros (9 more bits), 3 and up the lengths 1 to 16 plus two.
constexpr unsigned kOneZero = 0;
constexpr unsigned kShortZeroRun = 1;
constexpr unsigned kLongZeroRun = 2;
constexpr unsigned kLengthSymbolBias = 2;
// After the third length of the code-length code, two bits give a run of zeros.
constexpr unsigned kZeroRunAfter = 3;

struct LengthSymbol {
    std::uint8_t symbol;
    std::uint16_t extra;  // the run length's extra bits
};

unsigned UsedCount(std::span<const std::uint8_t> lengths) {
    unsigned n = static_cast<unsigned>(lengths.size());
    while (n > 0 && lengths[n - 1] == 0) --n;
    return n;
}

// The literal/length code's lengths as symbols of the code-length code.
std::vector<LengthSymbol> LengthSymbols(std::span<const std::uint8_t> lengths) {
    std::vector<LengthSymbol> out;
    const unsigned n = UsedCount(lengths);
    for (unsigned i = 0; i < n;) {
        if (lengths[i] != 0) {
            out.push_back({static_cast<std::uint8_t>(lengths[i] + kLengthSymbolBias), 0});
            ++i;
            continue;
        }
        unsigned run = 0;
        while (i + run < n && lengths[i + run] == 0) ++run;
        i += run;
        if (run <= 2) {
            for (unsigned k = 0; k < run; ++k) out.push_back({kOneZero, 0});
        } else if (run <= 18) {
            out.push_back({kShortZeroRun, static_cast<std::uint16_t>(run - 3)});
        } else if (run == 19) {
            out.push_back({kOneZero, 0});
            out.push_back({kShortZeroRun, 15});
        } else {
            out.push_back({kLongZeroRun, static_cast<std::uint16_t>(run - 20)});
        }
    }
    return out;
}

unsigned ExtraBitsOf(unsigned lengthSymbol) {
    return lengthSymbol == kShortZeroRun ? 4 : lengthSymbol == kLongZeroRun ? 9 : 0;
}

// A length of a small code: three bits, and from 7 on a unary continuation ended by a 0.
void PutSmallLength(unsigned length, BitWriter& out) {
    if (length < 7) {
        out.Put(length, 3);
    } else {
        out.Put(7, 3);
        out.Put((1u << (length - 7)) - 1, length - 7);
        out.Put(0, 1);
    }
}

// The lengths of a small code (the code-length code or the distance code), or its one symbol.
void PutSmallCode(std::span<const std::uint8_t> lengths, int single, unsigned widthBits,
                  bool zeroRunAfterThird, BitWriter& out) {
    const unsigned n = UsedCount(lengths);
    if (n == 0) {
        out.Put(0, widthBits);
        out.Put(single < 0 ? 0 : static_cast<unsigned>(single), widthBits);
        return;
    }
    out.Put(n, widthBits);
    for (unsigned i = 0; i < n;) {
        PutSmallLength(lengths[i], out);
        ++i;
        if (zeroRunAfterThird && i == kZeroRunAfter) {
            unsigned zeros = 0;
            while (zeros < 3 && i + zeros < n && lengths[i + zeros] == 0) ++zeros;
            out.Put(zeros, 2);
            i += zeros;
        }
    }
}

struct LengthCode {
    std::vector<LengthSymbol> symbols;
    std::vector<std::uint8_t> lengths;
    int single = -1;
};

LengthCode ChooseLengthCode(std::span<const std::uint8_t> symbolLengths) {
    LengthCode code;
    code.symbols = LengthSymbols(symbolLengths);
    std::array<std::uint32_t, kLengthCodeSymbols> frequencies{};
    for (const LengthSymbol& s : code.symbols) ++frequencies[s.symbol];
    code.lengths = BuildCodeLengths(frequencies);
    code.single = SingleSymbol(frequencies);
    return code;
}

// The description of the three codes, as the decoder reads it after the symbol count.
void PutCodeDescriptions(const BlockCodes& codes, BitWriter& out) {
    if (codes.singleSymbol >= 0) {
        // Neither the code-length code nor any length is needed: one symbol, in 9 bits.
        PutSmallCode({}, 0, 5, true, out);
        out.Put(0, 9);
        out.Put(static_cast<unsigned>(codes.singleSymbol), 9);
    } else {
        const LengthCode lengthCode = ChooseLengthCode(codes.symbolLengths);
        PutSmallCode(lengthCode.lengths, lengthCode.single, 5, true, out);
        const std::vector<std::uint16_t> lengthCodes = CanonicalCodes(lengthCode.lengths);
        out.Put(UsedCount(codes.symbolLengths), 9);
        for (const LengthSymbol& s : lengthCode.symbols) {
            out.Put(lengthCodes[s.symbol], lengthCode.lengths[s.symbol]);
            out.Put(s.extra, ExtraBitsOf(s.symbol));
        }
    }
    PutSmallCode(codes.distanceLengths, codes.singleDistance, 4, false, out);
}

}  // namespace

void SymbolStatistics::Add(const SymbolStatistics& other) {
    for (std::size_t s = 0; s < symbols.size(); ++s) symbols[s] += other.symbols[s];
    for (std::size_t d = 0; d < distances.size(); ++d) distances[d] += other.distances[d];
}

BlockCodes ChooseCodes(const SymbolStatistics& statistics) {
    BlockCodes codes;
    codes.symbolLengths = BuildCodeLengths(statistics.symbols);
    codes.singleSymbol = SingleSymbol(statistics.symbols);
    codes.distanceLengths = BuildCodeLengths(statistics.distances);
    codes.singleDistance = SingleSymbol(statistics.distances);
    return codes;
}

std::uint64_t EstimateBlockBits(const SymbolStatistics& statistics) {
    const BlockCodes codes = ChooseCodes(statistics);
    std::vector<std::uint8_t> scratch;
    BitWriter header(scratch);
    PutCodeDescriptions(codes, header);
    std::uint64_t bits = 16 + header.BitCount();
    for (std::size_t s = 0; s < kSymbolCount; ++s) {
        bits += std::uint64_t{statistics.symbols[s]} * codes.symbolLengths[s];
    }
    for (std::size_t d = 0; d < kDistanceClasses; ++d) {
        bits += std::uint64_t{statistics.distances[d]} * codes.distanceLengths[d];
    }
    return bits;
}

void WriteBlock(std::span<const Token> tokens, BitWriter& out) {
    if (tokens.empty() || tokens.size() > kMaxBlockSymbols) {
        throw std::invalid_argument("an -lh5- block holds 1 to 65535 symbols");
    }
    SymbolStatistics statistics;
    for (Token t : tokens) statistics.Add(t);
    const BlockCodes codes = ChooseCodes(statistics);

    out.Put(static_cast<std::uint32_t>(tokens.size()), 16);
    PutCodeDescriptions(codes, out);
    const std::vector<std::uint16_t> symbolCodes = CanonicalCodes(codes.symbolLengths);
    const std::vector<std::uint16_t> distanceCodes = CanonicalCodes(codes.distanceLengths);
    for (Token t : tokens) {
        out.Put(symbolCodes[t.symbol], codes.symbolLengths[t.symbol]);
        if (!IsMatch(t)) continue;
        const unsigned cls = DistanceClass(t.offset);
        out.Put(distanceCodes[cls], codes.distanceLengths[cls]);
        if (cls > 1) out.Put(t.offset, cls - 1);  // the top bit is implied by the class
    }
}

}  // namespace lha
