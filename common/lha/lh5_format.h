// The constants of the -lh5- stream that the encoder and its tests share with the decoder.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace lha {

inline constexpr std::size_t kLh5Window = 8192;  // the farthest match reaches this far back
inline constexpr unsigned kMinMatch = 3;
inline constexpr unsigned kMaxMatch = 256;
inline constexpr unsigned kLiteralCount = 256;
inline constexpr unsigned kSymbolCount = 510;  // literals, then match lengths 3 to 256
inline constexpr unsigned kMatchLengthBias = 253;
inline constexpr unsigned kDistanceClasses = 14;
inline constexpr unsigned kLengthCodeSymbols = 19;  // the code that sends the symbol lengths
inline constexpr unsigned kMaxBlockSymbols = 65535;

// One step of the stream: a literal byte, or a match of `length` bytes `distance` back.
struct Token {
    std::uint16_t symbol;  // the literal/length symbol
    std::uint16_t offset;  // distance minus one, for a match
};

constexpr Token LiteralToken(std::uint8_t byte) {
    return {byte, 0};
}
constexpr Token MatchToken(unsigned length, unsigned distance) {
    return {static_cast<std::uint16_t>(length + kMatchLengthBias),
            static_cast<std::uint16_t>(distance - 1)};
}
constexpr bool IsMatch(Token token) {
    return token.symbol >= kLiteralCount;
}

// The distance class of an offset (distance minus one): 0 for 0, else its bit width; the class
// is followed by class - 1 extra bits, the offset without its top bit.
constexpr unsigned DistanceClass(unsigned offset) {
    return static_cast<unsigned>(std::bit_width(offset));
}

}  // namespace lha
