// The constants of the -lh5- stream: the encoder and the decoder (and their tests) take them from
// here, so that the two cannot disagree.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace lha {

inline constexpr unsigned kLh5WindowBits = 13;
// The farthest match reaches this far back.
inline constexpr std::size_t kLh5Window = std::size_t{1} << kLh5WindowBits;
inline constexpr unsigned kMinMatch = 3;
inline constexpr unsigned kMaxMatch = 256;
inline constexpr unsigned kLiteralCount = 256;
inline constexpr unsigned kSymbolCount = 510;  // literals, then match lengths 3 to 256
inline constexpr unsigned kMatchLengthBias = 253;
inline constexpr unsigned kDistanceClasses = 14;
inline constexpr unsigned kLongestCode = 16;  // bits of the longest code of any of the three codes
inline constexpr unsigned kMaxBlockSymbols = 65535;

// The block header: the count of symbols (16 bits), then the three codes by their lengths. The
// code-length code comes first (at most kLengthCodeSymbols lengths, their count in 5 bits), then
// the literal/length code's lengths in symbols of it (their count in 9 bits), then the distance
// code (its count in 4 bits for -lh5-; the wider windows of -lh6- and -lh7- need 5).
inline constexpr unsigned kBlockSymbolsBits = 16;
inline constexpr unsigned kLengthCodeSymbols = 19;
inline constexpr unsigned kLengthCodeCountBits = 5;
inline constexpr unsigned kSymbolCountBits = 9;
inline constexpr unsigned kLh5DistanceCountBits = 4;
// The lengths of the code-length code and of the distance code are sent in 3 bits, from 7 on
// continued in unary; after the third length of the code-length code, 2 bits give a run of zeros.
inline constexpr unsigned kSmallLengthBits = 3;
inline constexpr unsigned kSmallLengthUnary = (1u << kSmallLengthBits) - 1;  // 7 and up
inline constexpr unsigned kZeroRunAfter = 3;
inline constexpr unsigned kZeroRunBits = 2;
// The symbols of the code-length code: one zero length, a run of 3 to 18 zeros (4 more bits), a
// run of 20 to 531 zeros (9 more bits), and from 3 on the lengths 1 to 16 plus two.
inline constexpr unsigned kOneZero = 0;
inline constexpr unsigned kShortZeroRun = 1;
inline constexpr unsigned kShortZeroRunBits = 4;
inline constexpr unsigned kShortZeroRunMin = 3;
inline constexpr unsigned kLongZeroRun = 2;
inline constexpr unsigned kLongZeroRunBits = 9;
inline constexpr unsigned kLongZeroRunMin = 20;
inline constexpr unsigned kLengthSymbolBias = 2;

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
