// The -lh5- compressor: the matcher's tokens cut into blocks where their statistics change,
// each block with its own static Huffman codes. The output decodes with the reader's decoder.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/lha/lz_matcher.h"

namespace lha {

struct EncoderSettings {
    MatcherSettings matcher;
    // Tokens are weighed for a new block in segments of this many.
    unsigned segmentSymbols = 2048;
};

// Compresses `input` into an -lh5- stream (empty input: an empty stream).
std::vector<std::uint8_t> CompressLh5(std::span<const std::uint8_t> input,
                                      const EncoderSettings& settings = {});

}  // namespace lha
