// The character tables behind codepage.h (internal to the profile folder).
#pragma once

#include <array>
#include <cstdint>

namespace codepage::tables {

// Unicode of each byte of the upper half (0x80-0xFF); 0 where Windows-1252 defines no character.
extern const std::array<char16_t, 128> kAnsiUpper;
extern const std::array<char16_t, 128> kOemUpper;

// Replacements for the characters one set has and the other has not: {from, to}.
struct Replacement {
    std::uint8_t from;
    std::uint8_t to;
};
extern const Replacement kOemOnly[];
extern const std::size_t kOemOnlyCount;
extern const Replacement kAnsiOnly[];
extern const std::size_t kAnsiOnlyCount;

}  // namespace codepage::tables
