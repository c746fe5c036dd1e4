// Inputs of known character for the compressor's tests and benchmarks: made from a seed, so
// every run sees the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lha::testing {

using Bytes = std::vector<std::uint8_t>;

Bytes RandomBytes(std::size_t size, std::uint32_t seed);
// Lines of words from a small vocabulary, like a manual.
Bytes SampleText(std::size_t size, std::uint32_t seed);
// Bytes whose frequencies follow the Fibonacci numbers: an optimal code would be longer than
// 16 bits for the rarest of them.
Bytes FibonacciBytes(unsigned symbols);

}  // namespace lha::testing
