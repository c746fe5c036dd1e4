#include "common/lha/lh5_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lha {

namespace {

constexpr unsigned kSymbolTableBits = 12;
constexpr unsigned kSmallTableBits = 8;
constexpr unsigned kNoZeroRun = ~0u;
// The most bits a symbol takes, reserved at once.
constexpr unsigned kMostSymbolBits = kLongestCode;
// A distance code j > 0 is followed by j - 1 extra bits.
constexpr unsigned MostDistanceBits(unsigned distanceCodes) {
    return kLongestCode + (distanceCodes - 2);
}
static_assert(MostDistanceBits(Lh5Decoder::kMostDistanceCodes) <= BitReader::kMostReserved);

}  // namespace

Lh5Decoder::Lh5Decoder(LhaErrorSink& errors, const Lh5Parameters& parameters)
    : errors_(errors),
      distanceCodes_(parameters.distanceCodes),
      distanceCountBits_(parameters.distanceCountBits),
      mostDistanceBits_(MostDistanceBits(parameters.distanceCodes)),
      window_(std::size_t{1} << parameters.windowBits) {
    // Whole chunks fit the window from its start, so a chunk never wraps round its end.
    if (window_.size() < kChunkSize || distanceCodes_ < 2 || distanceCodes_ > kMostDistanceCodes) {
        std::abort();  // a wrong entry of the method table
    }
}

void Lh5Decoder::BadTable() {
    errors_.ReportFault(ArchiveFault::BadTable);
    std::abort();  // not reached: the sink never returns
}

void Lh5Decoder::Start(ArchiveInput& input, std::uint32_t packedSize) {
    input_ = &input;
    bits_.Attach(input, packedSize);
    bits_.PrimeBits();
    packedRemaining_ = bits_.Detach();
    position_ = 0;
    BlockRemaining = 0;
    CopyRemaining = 0;
}

void Lh5Decoder::BuildDecodeTable(unsigned symbolCount, const std::uint8_t* lengths,
                                  unsigned tableBits, std::uint16_t* table,
                                  std::uint8_t* tableLengths) {
    std::array<std::uint32_t, kLongestCode + 1> count{};
    for (unsigned s = 0; s < symbolCount; ++s) {
        if (lengths[s] > kLongestCode) BadTable();
        ++count[lengths[s]];
    }
    // Canonical codes, left-aligned in 16 bits. Only a complete code fills every table entry
    // and every tree node, so the sum must be exactly 2^16 (not merely a multiple of it).
    std::array<std::uint32_t, kLongestCode + 2> start{};
    for (unsigned len = 1; len <= kLongestCode; ++len) {
        start[len + 1] = start[len] + (count[len] << (kLongestCode - len));
    }
    if (start[kLongestCode + 1] != (1u << kLongestCode)) BadTable();

    const unsigned jut = kLongestCode - tableBits;
    std::array<std::uint32_t, kLongestCode + 1> weight{};
    for (unsigned len = 1; len <= tableBits; ++len) {
        start[len] >>= jut;
        weight[len] = 1u << (tableBits - len);
    }
    for (unsigned len = tableBits + 1; len <= kLongestCode; ++len) {
        weight[len] = 1u << (kLongestCode - len);
    }
    // Entries past the short codes hold the roots of the trees of the long ones.
    const std::uint32_t tableSize = 1u << tableBits;
    const std::uint32_t firstRoot = start[tableBits + 1] >> jut;
    std::fill(table + firstRoot, table + tableSize, std::uint16_t{0});
    if (tableLengths)
        std::fill(tableLengths + firstRoot, tableLengths + tableSize, std::uint8_t{0});

    unsigned nextNode = symbolCount;
    const std::uint32_t mask = 1u << (kLongestCode - 1 - tableBits);
    for (unsigned s = 0; s < symbolCount; ++s) {
        const unsigned len = lengths[s];
        if (len == 0) continue;
        const std::uint32_t next = start[len] + weight[len];
        if (len <= tableBits) {
            std::fill(table + start[len], table + next, static_cast<std::uint16_t>(s));
            if (tableLengths) {
                std::fill(tableLengths + start[len], tableLengths + next,
                          static_cast<std::uint8_t>(len));
            }
        } else {
            std::uint32_t k = start[len];
            std::uint16_t* slot = &table[k >> jut];
            for (unsigned depth = len - tableBits; depth > 0; --depth) {
                if (*slot == 0) {
                    if (nextNode >= kNodeCount) BadTable();
                    TreeLeft[nextNode] = TreeRight[nextNode] = 0;
                    *slot = static_cast<std::uint16_t>(nextNode++);
                }
                slot = (k & mask) ? &TreeRight[*slot] : &TreeLeft[*slot];
                k <<= 1;
            }
            *slot = static_cast<std::uint16_t>(s);
        }
        start[len] = next;
    }
}

unsigned Lh5Decoder::WalkTree(unsigned node, unsigned leafLimit, unsigned firstBit,
                              unsigned window) {
    unsigned mask = 1u << firstBit;
    do {
        node = (window & mask) ? TreeRight[node] : TreeLeft[node];
        mask >>= 1;
    } while (node >= leafLimit && mask != 0);
    if (node >= leafLimit) BadTable();
    return node;
}

void Lh5Decoder::ReadSmallLengths(unsigned count, unsigned widthBits, unsigned zeroRunAfter) {
    const unsigned n = TakeBits(widthBits);
    if (n == 0) {
        // A code of one symbol, which takes no bits.
        const unsigned c = TakeBits(widthBits);
        if (c >= count) BadTable();
        std::fill_n(SmallLengths.begin(), count, std::uint8_t{0});
        SmallTable.fill(static_cast<std::uint16_t>(c));
        SmallTableLengths.fill(0);
        return;
    }
    if (n > count) BadTable();
    unsigned i = 0;
    while (i < n) {
        // Three bits; 7 continues in unary: each further 1 bit adds one, a 0 bit ends it.
        constexpr unsigned kUnaryBits = kLongestCode - kSmallLengthBits;
        unsigned len = bits_.BitWindow() >> kUnaryBits;
        if (len == kSmallLengthUnary) {
            for (unsigned mask = 1u << (kUnaryBits - 1);
                 mask != 0 && (bits_.BitWindow() & mask) != 0; mask >>= 1) {
                ++len;
            }
            if (len > kLongestCode) BadTable();
        }
        // After the three bits, len - 7 one bits and the zero bit that ends them.
        SkipBits(len < kSmallLengthUnary ? kSmallLengthBits
                                         : kSmallLengthBits + (len - kSmallLengthUnary) + 1);
        SmallLengths[i++] = static_cast<std::uint8_t>(len);
        if (i == zeroRunAfter) {
            const unsigned zeros = TakeBits(kZeroRunBits);
            if (i + zeros > count) BadTable();
            std::fill_n(SmallLengths.begin() + i, zeros, std::uint8_t{0});
            i += zeros;
        }
    }
    std::fill(SmallLengths.begin() + i, SmallLengths.begin() + count, std::uint8_t{0});
    BuildDecodeTable(count, SmallLengths.data(), kSmallTableBits, SmallTable.data(),
                     SmallTableLengths.data());
}

void Lh5Decoder::ReadSymbolLengths() {
    const unsigned n = TakeBits(kSymbolCountBits);
    if (n == 0) {
        const unsigned c = TakeBits(kSymbolCountBits);
        if (c >= kSymbolCount) BadTable();
        SymbolLengths.fill(0);
        SymbolTable.fill(static_cast<std::uint16_t>(c));
        SymbolTableLengths.fill(0);
        return;
    }
    if (n > kSymbolCount) BadTable();
    unsigned i = 0;
    while (i < n) {
        unsigned c = SmallTable[bits_.BitWindow() >> 8];
        if (c >= kLengthCodeSymbols) c = WalkTree(c, kLengthCodeSymbols, 7, bits_.BitWindow());
        SkipBits(SmallLengths[c]);
        if (c > kLongZeroRun) {
            SymbolLengths[i++] = static_cast<std::uint8_t>(c - kLengthSymbolBias);
            continue;
        }
        unsigned zeros = 1;
        if (c == kShortZeroRun) zeros = TakeBits(kShortZeroRunBits) + kShortZeroRunMin;
        if (c == kLongZeroRun) zeros = TakeBits(kLongZeroRunBits) + kLongZeroRunMin;
        if (i + zeros > kSymbolCount) BadTable();
        std::fill_n(SymbolLengths.begin() + i, zeros, std::uint8_t{0});
        i += zeros;
    }
    std::fill(SymbolLengths.begin() + i, SymbolLengths.end(), std::uint8_t{0});
    BuildDecodeTable(kSymbolCount, SymbolLengths.data(), kSymbolTableBits, SymbolTable.data(),
                     SymbolTableLengths.data());
}

void Lh5Decoder::ReadBlockHeader() {
    BlockRemaining = static_cast<std::uint16_t>(TakeBits(kBlockSymbolsBits));  // 0 is 65536
    ReadSmallLengths(kLengthCodeSymbols, kLengthCodeCountBits, kZeroRunAfter);
    ReadSymbolLengths();
    ReadSmallLengths(distanceCodes_, distanceCountBits_, kNoZeroRun);
}

// Copies a match that neither wraps round the window nor runs past the chunk, with the result
// of a byte-by-byte copy: a source behind the output by less than eight bytes repeats the bytes
// just produced; one further behind is copied in blocks of eight, each of which was complete
// before it is read; a source ahead of the output holds older bytes that this match never
// overwrites before reading them.
inline void CopyWithinWindow(std::uint8_t* window, std::size_t r, unsigned source,
                             unsigned length) {
    std::uint8_t* out = window + r;
    const std::uint8_t* in = window + source;
    if (source >= r) {
        std::memmove(out, in, length);
        return;
    }
    if (r - source < 8) {
        for (unsigned i = 0; i < length; ++i) out[i] = in[i];
        return;
    }
    // The tail is one more block of eight (or two of four) ending with the match, overlapping
    // bytes already copied: with the source at least eight behind, every byte it reads was
    // final before the block is read, and the copy writes nothing past the match, whose
    // neighbours in the window are history still to be read.
    if (length >= 8) {
        unsigned i = 0;
        for (; i + 8 <= length; i += 8) std::memcpy(out + i, in + i, 8);
        if (i < length) std::memcpy(out + length - 8, in + length - 8, 8);
        return;
    }
    if (length >= 4) {
        std::memcpy(out, in, 4);
        std::memcpy(out + length - 4, in + length - 4, 4);
        return;
    }
    for (unsigned i = 0; i < length; ++i) out[i] = in[i];
}

inline unsigned Lh5Decoder::NextSymbol(BitReader& bits, std::uint16_t& blockRemaining) {
    if (blockRemaining == 0) {
        bits_ = bits;
        ReadBlockHeader();
        bits = bits_;
        bits.Reserve(kMostSymbolBits);
        blockRemaining = BlockRemaining;
    }
    --blockRemaining;
    const unsigned peek = bits.BitWindow() >> 4;
    unsigned j = SymbolTable[peek];
    if (j < kSymbolCount) {
        bits.SkipReservedBits(SymbolTableLengths[peek]);
        return j;
    }
    j = WalkTree(j, kSymbolCount, 3, bits.BitWindow());
    bits.SkipReservedBits(SymbolLengths[j]);
    return j;
}

inline unsigned Lh5Decoder::NextDistance(BitReader& bits) {
    bits.Reserve(mostDistanceBits_);
    const unsigned peek = bits.BitWindow() >> 8;
    unsigned j = SmallTable[peek];
    if (j < distanceCodes_) {
        bits.SkipReservedBits(SmallTableLengths[peek]);
    } else {
        j = WalkTree(j, distanceCodes_, 7, bits.BitWindow());
        bits.SkipReservedBits(SmallLengths[j]);
    }
    if (j != 0) j = (1u << (j - 1)) + bits.TakeReservedBits(j - 1);
    return j;
}

std::span<const std::uint8_t> Lh5Decoder::Decode(std::size_t most) {
    // The state lives in locals while the chunk is decoded: a store into the window may alias
    // any member, and would make the compiler reload them after every byte.
    std::uint8_t* const window = window_.data();
    const std::size_t windowSize = window_.size();
    const unsigned windowMask = static_cast<unsigned>(windowSize - 1);
    const std::size_t start = position_;
    // The chunk ends at the window's end at the latest; the next one starts at its beginning.
    const std::size_t end = start + std::min(most, windowSize - start);
    BitReader bits = bits_;
    bits.Attach(*input_, packedRemaining_);
    std::uint16_t blockRemaining = BlockRemaining;
    unsigned copyRemaining = CopyRemaining;
    unsigned copySource = CopySource;
    std::size_t r = start;
    // Copies the current match byte by byte (so that it may overlap the bytes it produces);
    // true when the chunk is full, the rest of the match waiting for the next call.
    const auto copyMatch = [&] {
        if (copyRemaining <= end - r && copySource + copyRemaining <= windowSize) {
            CopyWithinWindow(window, r, copySource, copyRemaining);
            r += copyRemaining;
            copySource = (copySource + copyRemaining) & windowMask;
            copyRemaining = 0;
            return r == end;
        }
        while (copyRemaining > 0) {
            window[r] = window[copySource];
            copySource = (copySource + 1) & windowMask;
            --copyRemaining;
            if (++r == end) return true;
        }
        return false;
    };
    if (!copyMatch()) {
        for (;;) {
            // One refill check per code; the header of a block refills after itself.
            bits.Reserve(kMostSymbolBits);
            const unsigned c = NextSymbol(bits, blockRemaining);
            if (c < kLiteralCount) {
                window[r] = static_cast<std::uint8_t>(c);
                if (++r == end) break;
                continue;
            }
            copyRemaining = c - kMatchLengthBias;
            copySource = static_cast<unsigned>(r - NextDistance(bits) - 1) & windowMask;
            if (copyMatch()) break;
        }
    }
    bits.Reserve(16);  // the window that Detach() keeps
    bits_ = bits;
    packedRemaining_ = bits_.Detach();
    BlockRemaining = blockRemaining;
    CopyRemaining = copyRemaining;
    CopySource = copySource;
    position_ = end & windowMask;
    return {window + start, end - start};
}

}  // namespace lha
