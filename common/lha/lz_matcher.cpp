#include "common/lha/lz_matcher.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lha {

namespace {

constexpr unsigned kHashBits = 15;
constexpr std::uint32_t kNoPosition = 0xFFFFFFFFu;
// Twice the window, so that a chain link is overwritten only after it has gone out of reach.
constexpr std::size_t kChainSize = 2 * kLh5Window;
constexpr std::size_t kChainMask = kChainSize - 1;

struct Match {
    unsigned length = 0;
    unsigned distance = 0;
};

class Matcher {
  public:
    Matcher(std::span<const std::uint8_t> input, const MatcherSettings& settings)
        : in_(input.data()),
          size_(input.size()),
          settings_(settings),
          head_(std::size_t{1} << kHashBits, kNoPosition),
          chain_(kChainSize, kNoPosition) {}

    // Enters `pos` into its chain (when three bytes remain to hash).
    void Insert(std::size_t pos) {
        if (pos + kMinMatch > size_) return;
        const std::uint32_t h = Hash(pos);
        chain_[pos & kChainMask] = head_[h];
        head_[h] = static_cast<std::uint32_t>(pos);
    }

    // The longest match for `pos` among the positions inserted before it, longer than `atLeast`.
    Match Longest(std::size_t pos, unsigned atLeast, unsigned chainLimit) const {
        Match best;
        const std::size_t room = std::min<std::size_t>(kMaxMatch, size_ - pos);
        if (room < kMinMatch) return best;
        unsigned bestLength = std::max(atLeast, kMinMatch - 1);
        if (bestLength >= room) return best;  // nothing longer fits
        const unsigned nice = std::min<unsigned>(settings_.niceLength, static_cast<unsigned>(room));
        std::uint32_t candidate = head_[Hash(pos)];
        if (candidate == pos) candidate = chain_[pos & kChainMask];
        for (unsigned links = chainLimit; links > 0 && candidate != kNoPosition; --links) {
            if (candidate >= pos || pos - candidate > kLh5Window) break;
            const std::uint8_t* a = in_ + candidate;
            const std::uint8_t* b = in_ + pos;
            if (a[bestLength] == b[bestLength] && a[0] == b[0] && a[1] == b[1]) {
                const unsigned length = CommonLength(a, b, static_cast<unsigned>(room));
                if (length > bestLength) {
                    bestLength = length;
                    best = {length, static_cast<unsigned>(pos - candidate)};
                    if (length >= nice) break;
                }
            }
            const std::uint32_t next = chain_[candidate & kChainMask];
            if (next >= candidate) break;  // a link to a newer position: out of reach
            candidate = next;
        }
        if (best.length == kMinMatch && best.distance > settings_.tooFar) best = {};
        return best;
    }

  private:
    std::uint32_t Hash(std::size_t pos) const {
        const std::uint32_t three = static_cast<std::uint32_t>(in_[pos]) << 16 |
                                    static_cast<std::uint32_t>(in_[pos + 1]) << 8 | in_[pos + 2];
        return (three * 2654435761u) >> (32 - kHashBits);
    }

    static unsigned CommonLength(const std::uint8_t* a, const std::uint8_t* b, unsigned room) {
        unsigned n = 0;
        while (n + 8 <= room) {
            std::uint64_t x;
            std::uint64_t y;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            if (x != y) {
                const std::uint64_t diff = x ^ y;
                const unsigned bytes = std::endian::native == std::endian::little
                                           ? std::countr_zero(diff) / 8
                                           : std::countl_zero(diff) / 8;
                return n + bytes;
            }
            n += 8;
        }
        while (n < room && a[n] == b[n]) ++n;
        return n;
    }

    const std::uint8_t* in_;
    std::size_t size_;
    const MatcherSettings& settings_;
    std::vector<std::uint32_t> head_;
    std::vector<std::uint32_t> chain_;
};

}  // namespace

void ParseTokens(std::span<const std::uint8_t> input, const MatcherSettings& settings,
                 TokenSink& sink) {
    Matcher matcher(input, settings);
    const std::size_t size = input.size();
    // A match found at pos - 1 and not sent yet: it waits for the look one step ahead, and the
    // byte at pos - 1 with it.
    Match pending;
    std::size_t pos = 0;
    while (pos < size) {
        matcher.Insert(pos);
        Match current;
        if (pending.length < settings.lazyLength) {
            const unsigned chain =
                pending.length >= settings.goodLength ? settings.maxChain / 4 : settings.maxChain;
            current = matcher.Longest(pos, pending.length, std::max(chain, 1u));
        }
        if (pending.length != 0 && current.length <= pending.length) {
            sink.Add(MatchToken(pending.length, pending.distance));
            const std::size_t end = pos - 1 + pending.length;
            for (std::size_t p = pos + 1; p < end; ++p) matcher.Insert(p);
            pos = end;
            pending = {};
            continue;
        }
        // The match here is longer: the byte before goes out as a literal.
        if (pending.length != 0) sink.Add(LiteralToken(input[pos - 1]));
        pending = current;
        if (pending.length == 0) sink.Add(LiteralToken(input[pos]));
        ++pos;
    }
    // A match never waits at the end: one found at pos - 1 reaches at least pos + 1.
}

}  // namespace lha
