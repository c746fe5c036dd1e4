// One block of the -lh5- stream: the symbol count, the three code descriptions (the code-length
// code, the literal/length code, the distance code) and the coded tokens.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/lha/bit_writer.h"
#include "common/lha/lh5_format.h"

namespace lha {

// How often each symbol and each distance class occurs in a run of tokens.
struct SymbolStatistics {
    std::array<std::uint32_t, kSymbolCount> symbols{};
    std::array<std::uint32_t, kDistanceClasses> distances{};

    void Add(Token token) {
        ++symbols[token.symbol];
        if (IsMatch(token)) ++distances[DistanceClass(token.offset)];
    }
    void Add(const SymbolStatistics& other);
};

// The codes chosen for a block from its statistics.
struct BlockCodes {
    std::vector<std::uint8_t> symbolLengths;
    std::vector<std::uint8_t> distanceLengths;
    int singleDistance = -1;  // the distance code of one class, sent without bits
};

BlockCodes ChooseCodes(const SymbolStatistics& statistics);

// The bits the block would take: its code descriptions and its coded tokens (the extra bits of
// the distances, which do not depend on the codes, left out).
std::uint64_t EstimateBlockBits(const SymbolStatistics& statistics);

// Writes `tokens` (1 to kMaxBlockSymbols of them) as one block. The last block of a stream is
// made to end inside a byte, never at its end (see PaddingForEnd).
void WriteBlock(std::span<const Token> tokens, BitWriter& out, bool lastBlock = false);

}  // namespace lha
