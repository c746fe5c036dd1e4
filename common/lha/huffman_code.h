// Code lengths for a static Huffman code with a longest code, and the canonical codes that the
// -lh5- decoder derives from the lengths alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/lha/lh5_format.h"

namespace lha {

// Lengths (0 for an unused symbol) of an optimal prefix code for `frequencies`, none longer than
// `longest`. With fewer than two used symbols no prefix code exists: all lengths are 0 and the
// caller sends the one symbol (if any) in the single-symbol form.
std::vector<std::uint8_t> BuildCodeLengths(std::span<const std::uint32_t> frequencies,
                                           unsigned longest = kLongestCode);

// Canonical codes: by increasing length, within one length by increasing symbol number.
std::vector<std::uint16_t> CanonicalCodes(std::span<const std::uint8_t> lengths);

// The one used symbol, or -1 when none or several are used.
int SingleSymbol(std::span<const std::uint32_t> frequencies);

}  // namespace lha
