// Decodes an -lh5- stream with the reader's own decoder, for the encoder's round trips.
#pragma once

#include <cstdint>
#include <vector>

namespace lha::testing {

// The first `size` bytes that the decoder makes of `packed`. A "Bad table" from the decoder
// throws std::runtime_error.
std::vector<std::uint8_t> DecodeLh5(const std::vector<std::uint8_t>& packed, std::size_t size);

}  // namespace lha::testing
