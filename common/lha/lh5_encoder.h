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

struct Lh5Stream {
    std::vector<std::uint8_t> bytes;
    std::uint64_t bits = 0;  // the bits of the stream before the last byte was completed
};

// Compresses `input` into an -lh5- stream (empty input: an empty stream).
Lh5Stream CompressLh5Stream(std::span<const std::uint8_t> input,
                            const EncoderSettings& settings = {});
inline std::vector<std::uint8_t> CompressLh5(std::span<const std::uint8_t> input,
                                             const EncoderSettings& settings = {}) {
    return CompressLh5Stream(input, settings).bytes;
}

}  // namespace lha
