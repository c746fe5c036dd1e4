// The string matcher of the -lh5- compressor: hash chains over the 8 KB window and lazy
// evaluation (a match is taken only when the next position offers no longer one).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/lha/lh5_format.h"

namespace lha {

// The defaults trade a little ratio for time: on a mixed corpus of text and programs, following
// 256 links and always looking ahead makes the archive 0.2% smaller and takes 40% longer.
struct MatcherSettings {
    unsigned maxChain = 128;    // chain links followed per search
    unsigned niceLength = 128;  // a match this long ends the search
    unsigned goodLength = 8;    // after a match this long the next search follows a quarter
    unsigned lazyLength = 32;   // a match this long is taken without looking one step ahead
    unsigned tooFar = 4096;     // a three-byte match farther back costs more than its literals
};

// Receives the tokens in stream order.
class TokenSink {
  public:
    virtual ~TokenSink() = default;
    virtual void Add(Token token) = 0;
};

// Parses `input` into literals and matches that reproduce it, all within the window.
void ParseTokens(std::span<const std::uint8_t> input, const MatcherSettings& settings,
                 TokenSink& sink);

}  // namespace lha
