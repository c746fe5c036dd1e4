#include "common/lha/block_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "common/lha/huffman_code.h"

namespace lha {

namespace {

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
        constexpr unsigned kShortZeroRunMax = kShortZeroRunMin + (1u << kShortZeroRunBits) - 1;
        if (run < kShortZeroRunMin) {
            for (unsigned k = 0; k < run; ++k) out.push_back({kOneZero, 0});
        } else if (run <= kShortZeroRunMax) {
            out.push_back({kShortZeroRun, static_cast<std::uint16_t>(run - kShortZeroRunMin)});
        } else if (run < kLongZeroRunMin) {
            // One zero more than the longest short run: a single zero and the longest short run.
            out.push_back({kOneZero, 0});
            out.push_back({kShortZeroRun, static_cast<std::uint16_t>(run - 1 - kShortZeroRunMin)});
        } else {
            out.push_back({kLongZeroRun, static_cast<std::uint16_t>(run - kLongZeroRunMin)});
        }
    }
    return out;
}

unsigned ExtraBitsOf(unsigned lengthSymbol) {
    return lengthSymbol == kShortZeroRun  ? kShortZeroRunBits
           : lengthSymbol == kLongZeroRun ? kLongZeroRunBits
                                          : 0;
}

// A length of a small code: three bits, and from 7 on a unary continuation ended by a 0.
void PutSmallLength(unsigned length, BitWriter& out) {
    if (length < kSmallLengthUnary) {
        out.Put(length, kSmallLengthBits);
    } else {
        out.Put(kSmallLengthUnary, kSmallLengthBits);
        out.Put((1u << (length - kSmallLengthUnary)) - 1, length - kSmallLengthUnary);
        out.Put(0, 1);
    }
}

// The lengths of a small code (the code-length code or the distance code), or its one symbol.
// `extraZeros` more zero lengths are sent than needed (the count allows for them), which makes
// the description longer without changing the code.
void PutSmallCode(std::span<const std::uint8_t> lengths, int single, unsigned widthBits,
                  bool zeroRunAfterThird, BitWriter& out, unsigned extraZeros = 0) {
    const unsigned used = UsedCount(lengths);
    if (used == 0) {
        out.Put(0, widthBits);
        out.Put(single < 0 ? 0 : static_cast<unsigned>(single), widthBits);
        return;
    }
    const unsigned n = used + extraZeros;
    out.Put(n, widthBits);
    for (unsigned i = 0; i < n;) {
        PutSmallLength(i < lengths.size() ? lengths[i] : 0, out);
        ++i;
        if (zeroRunAfterThird && i == kZeroRunAfter) {
            unsigned zeros = 0;
            constexpr unsigned kMostZeros = (1u << kZeroRunBits) - 1;
            while (zeros < kMostZeros && i + zeros < used && lengths[i + zeros] == 0) ++zeros;
            out.Put(zeros, kZeroRunBits);
            i += zeros;
        }
    }
}

struct LengthCode {
    std::vector<LengthSymbol> symbols;
    std::vector<std::uint8_t> lengths;
    int single = -1;
};

// Gives `symbol`, the one symbol of a code, a partner, so that both are sent with one bit each.
// The partner is not next to it, so that the code-length code that sends these lengths needs two
// symbols (a length and a run of zeros) and has room for padding zeros.
void PairWithPartner(std::vector<std::uint8_t>& lengths, unsigned symbol) {
    const unsigned partner = symbol <= 1 ? static_cast<unsigned>(lengths.size()) - 1 : 0;
    lengths[symbol] = 1;
    lengths[partner] = 1;
}

// `twoSymbols` turns a code-length code of one symbol into one of two, which costs a bit per
// literal/length code length but lets zero lengths pad it.
LengthCode ChooseLengthCode(std::span<const std::uint8_t> symbolLengths, bool twoSymbols = false) {
    LengthCode code;
    code.symbols = LengthSymbols(symbolLengths);
    std::array<std::uint32_t, kLengthCodeSymbols> frequencies{};
    for (const LengthSymbol& s : code.symbols) ++frequencies[s.symbol];
    code.lengths = BuildCodeLengths(frequencies);
    code.single = SingleSymbol(frequencies);
    if (twoSymbols && code.single >= 0) {
        PairWithPartner(code.lengths, static_cast<unsigned>(code.single));
        code.single = -1;
    }
    return code;
}

// Zero lengths sent beyond the used ones, to move where a block ends.
struct DescriptionPadding {
    unsigned lengthCodeZeros = 0;
    unsigned distanceZeros = 0;
    bool twoSymbolLengthCode = false;
};

// The description of the three codes, as the decoder reads it after the symbol count.
void PutCodeDescriptions(const BlockCodes& codes, BitWriter& out, DescriptionPadding pad = {}) {
    const LengthCode lengthCode = ChooseLengthCode(codes.symbolLengths, pad.twoSymbolLengthCode);
    PutSmallCode(lengthCode.lengths, lengthCode.single, kLengthCodeCountBits, true, out,
                 pad.lengthCodeZeros);
    const std::vector<std::uint16_t> lengthCodes = CanonicalCodes(lengthCode.lengths);
    out.Put(UsedCount(codes.symbolLengths), kSymbolCountBits);
    for (const LengthSymbol& s : lengthCode.symbols) {
        out.Put(lengthCodes[s.symbol], lengthCode.lengths[s.symbol]);
        out.Put(s.extra, ExtraBitsOf(s.symbol));
    }
    PutSmallCode(codes.distanceLengths, codes.singleDistance, kLh5DistanceCountBits, false, out,
                 pad.distanceZeros);
}

std::uint64_t DescriptionBits(const BlockCodes& codes, DescriptionPadding pad) {
    std::vector<std::uint8_t> scratch;
    BitWriter bits(scratch);
    PutCodeDescriptions(codes, bits, pad);
    return bits.BitCount();
}

// The decoders of the LHa-for-UNIX family (lhasa, jlha) stop one step early when the last code
// of a stream ends exactly at the end of its bytes: they want a spare bit. libarchive, on the
// other hand, refuses a whole spare byte. So the last block's description is made a little
// longer, where it has room for more zero lengths, until its end falls inside a byte. A
// code-length code of one symbol has no such room; given a second symbol it has, and each zero
// then adds three bits, so one of none, one or two zeros always ends inside a byte.
DescriptionPadding PaddingForEnd(const BlockCodes& codes, std::uint64_t endWithoutPadding) {
    const std::uint64_t plain = DescriptionBits(codes, {});
    const unsigned distanceUsed = UsedCount(codes.distanceLengths);
    for (const bool twoSymbols : {false, true}) {
        const unsigned lengthCodeUsed =
            UsedCount(ChooseLengthCode(codes.symbolLengths, twoSymbols).lengths);
        for (unsigned d = 0; d <= 2; ++d) {
            for (unsigned t = 0; t <= 2; ++t) {
                if ((d != 0 && (distanceUsed == 0 || distanceUsed + d > kDistanceClasses)) ||
                    (t != 0 && (lengthCodeUsed == 0 || lengthCodeUsed + t > kLengthCodeSymbols))) {
                    continue;
                }
                const DescriptionPadding pad{t, d, twoSymbols};
                const std::uint64_t end = endWithoutPadding + DescriptionBits(codes, pad) - plain;
                if (end % 8 != 0) return pad;
            }
        }
    }
    throw std::logic_error("no padding ends the -lh5- stream inside a byte");
}

}  // namespace

void SymbolStatistics::Add(const SymbolStatistics& other) {
    for (std::size_t s = 0; s < symbols.size(); ++s) symbols[s] += other.symbols[s];
    for (std::size_t d = 0; d < distances.size(); ++d) distances[d] += other.distances[d];
}

BlockCodes ChooseCodes(const SymbolStatistics& statistics) {
    BlockCodes codes;
    codes.symbolLengths = BuildCodeLengths(statistics.symbols);
    // A literal/length code of one symbol could be sent without bits, but libarchive refuses
    // such a block: a block of one symbol gets a second one and spends a bit per symbol.
    const int single = SingleSymbol(statistics.symbols);
    if (single >= 0) PairWithPartner(codes.symbolLengths, static_cast<unsigned>(single));
    codes.distanceLengths = BuildCodeLengths(statistics.distances);
    codes.singleDistance = SingleSymbol(statistics.distances);
    return codes;
}

std::uint64_t EstimateBlockBits(const SymbolStatistics& statistics) {
    const BlockCodes codes = ChooseCodes(statistics);
    std::vector<std::uint8_t> scratch;
    BitWriter header(scratch);
    PutCodeDescriptions(codes, header);
    std::uint64_t bits = kBlockSymbolsBits + header.BitCount();
    for (std::size_t s = 0; s < kSymbolCount; ++s) {
        bits += std::uint64_t{statistics.symbols[s]} * codes.symbolLengths[s];
    }
    for (std::size_t d = 0; d < kDistanceClasses; ++d) {
        bits += std::uint64_t{statistics.distances[d]} * codes.distanceLengths[d];
    }
    return bits;
}

void WriteBlock(std::span<const Token> tokens, BitWriter& out, bool lastBlock) {
    if (tokens.empty() || tokens.size() > kMaxBlockSymbols) {
        throw std::invalid_argument("an -lh5- block holds 1 to 65535 symbols");
    }
    SymbolStatistics statistics;
    for (Token t : tokens) statistics.Add(t);
    const BlockCodes codes = ChooseCodes(statistics);

    DescriptionPadding pad;
    if (lastBlock) {
        std::uint64_t extra = 0;
        for (Token t : tokens) {
            if (IsMatch(t) && DistanceClass(t.offset) > 1) extra += DistanceClass(t.offset) - 1;
        }
        pad = PaddingForEnd(codes, out.BitCount() + EstimateBlockBits(statistics) + extra);
    }
    out.Put(static_cast<std::uint32_t>(tokens.size()), kBlockSymbolsBits);
    PutCodeDescriptions(codes, out, pad);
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
