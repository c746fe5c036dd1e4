/*
 * Decodes a static-Huffman LHA stream into a byte window. StartDecoding binds the input and a
 * packed-byte counter that the caller owns, and fills a 16-bit bit window; after that, each
 * DecodeChunk call writes exactly `count` bytes. When a block's symbol count runs out, a new
 * header is read: the code-length code, the literal/match symbol lengths decoded with it, and then
 * the distance code. Each code becomes a direct table whose entries past the short codes are roots
 * of binary trees in TreeLeft and TreeRight. A match cut off at a chunk end is carried over in
 * CopyRemaining and CopySource, and any malformed table ends the run through the error sink.
 */
#include "installer/archive/huffman_decoder.h"

#include <algorithm>
#include <cstdlib>

#include "installer/archive/archive_report.h"

namespace archive {

namespace {

// Window positions wrap by masking, which is only correct when kWindowSize is a power of two.
constexpr unsigned kWindowMask = kWindowSize - 1;
// The symbol table is indexed by the top 12 bits of BitWindow (BitWindow >> 4), and the small
// tables by the top 8 bits (>> 8).
constexpr unsigned kSymbolTableBits = 12;
constexpr unsigned kSmallTableBits = 8;
constexpr unsigned kLongestCode = 16;
// Reading never stops at this count, so the distance lengths get no zero-run field.
constexpr unsigned kNoZeroRun = ~0u;
// The code-length code: symbol 0 is one zero length, 1 and 2 are runs of zeros, 3 and up are
// the lengths 1 to 16 plus two.
constexpr unsigned kShortZeroRun = 1;
constexpr unsigned kLongZeroRun = 2;
constexpr unsigned kFirstMatchSymbol = 256;
// Symbol 256 gives a match of 256 - 253 = 3 bytes, and each higher symbol adds one byte.
constexpr unsigned kMatchLengthBias = 253;

}  // namespace

// The sink does not return, so callers may carry on as if the table were valid.
void HuffmanDecoder::BadTable() {
    errors_.ReportLhaError(kBadTable);
    std::abort();  // not reached: the sink never returns
}

std::uint8_t HuffmanDecoder::FetchPackedByte() {
    // Once the member's packed data is used up the stream supplies zero bits: archivers end a
    // member without padding its last code. A byte the file cannot supply counts as 0xFF.
    if (*PackedRemaining == 0) return 0;
    // The count lives in the caller's variable, which must outlive decoding; it drops by one for
    // each byte taken from the input.
    --*PackedRemaining;
    const int byte = input_->GetByte();
    return byte < 0 ? 0xFF : static_cast<std::uint8_t>(byte);
}

// Shifts n bits out of the top of the window and brings in bits from SpareByte, fetching another
// byte whenever the spare bits run short. For example, with SpareBits 3 and n 5: the window shifts
// left 5, all 3 spare bits go in at bit 2, a new byte is fetched, SpareBits becomes 6, and its top
// 2 bits fill the gap.
inline void HuffmanDecoder::SkipBits(unsigned n) {
    unsigned window = static_cast<unsigned>(BitWindow) << n;
    while (n > SpareBits) {
        n -= SpareBits;
        window |= static_cast<unsigned>(SpareByte) << n;
        SpareByte = FetchPackedByte();
        SpareBits = 8;
    }
    SpareBits -= n;
    window |= static_cast<unsigned>(SpareByte) >> SpareBits;
    BitWindow = static_cast<std::uint16_t>(window);
}

inline unsigned HuffmanDecoder::TakeBits(unsigned n) {
    // TakeBits(0) returns 0 and consumes nothing; NextDistance relies on this for distance code 1.
    const unsigned value = n == 0 ? 0 : static_cast<unsigned>(BitWindow) >> (16 - n);
    SkipBits(n);
    return value;
}

void HuffmanDecoder::PrimeBits() {
    BitWindow = 0;
    SpareByte = 0;
    SpareBits = 0;
    // Sixteen bits fill the window with the first two packed bytes before any code is looked at.
    SkipBits(16);
}

void HuffmanDecoder::StartDecoding(ArchiveInput& input, std::uint32_t& packedRemaining) {
    input_ = &input;
    PackedRemaining = &packedRemaining;
    PrimeBits();
    // A zero block count makes the first NextSymbol read a block header.
    BlockRemaining = 0;
    CopyRemaining = 0;
}

void HuffmanDecoder::BuildDecodeTable(unsigned symbolCount, const std::uint8_t* lengths,
                                      unsigned tableBits, std::uint16_t* table) {
    std::array<std::uint32_t, kLongestCode + 1> count{};
    for (unsigned s = 0; s < symbolCount; ++s) {
        if (lengths[s] > kLongestCode) BadTable();
        ++count[lengths[s]];
    }
    // Canonical codes, left-aligned in 16 bits. Only a complete code fills every table entry
    // and every tree node, so the sum must be exactly 2^16 (not merely a multiple of it).
    std::array<std::uint32_t, kLongestCode + 2> start{};
    for (unsigned len = 1; len <= kLongestCode; ++len) {
        // start[len] becomes the first code of length len, left-aligned to 16 bits. For lengths
        // {1,2,2}: start[2] = 1<<15 = 32768, start[3] = 32768 + 2<<14 = 65536, and the total is
        // 2^16, so the code is complete.
        start[len + 1] = start[len] + (count[len] << (kLongestCode - len));
    }
    if (start[kLongestCode + 1] != (1u << kLongestCode)) BadTable();

    // jut is the number of low bits dropped to turn a 16-bit code into a table index; a code of
    // len ≤ tableBits fills 2^(tableBits-len) entries.
    const unsigned jut = kLongestCode - tableBits;
    std::array<std::uint32_t, kLongestCode + 1> weight{};
    for (unsigned len = 1; len <= tableBits; ++len) {
        start[len] >>= jut;
        weight[len] = 1u << (tableBits - len);
    }
    // Longer codes keep their start in 16-bit form, so each step advances by the code's weight at
    // 16 bits.
    for (unsigned len = tableBits + 1; len <= kLongestCode; ++len) {
        weight[len] = 1u << (kLongestCode - len);
    }
    // Entries past the short codes hold the roots of the trees of the long ones.
    const std::uint32_t tableSize = 1u << tableBits;
    // Zero marks a long-code entry with no tree root yet; nodes are numbered from symbolCount up,
    // so a node number is never 0.
    std::fill(table + (start[tableBits + 1] >> jut), table + tableSize, std::uint16_t{0});

    // Table and tree values below symbolCount are symbols, and values at or above it are nodes;
    // NextSymbol, NextDistance and ReadSymbolLengths tell the two apart by this rule.
    unsigned nextNode = symbolCount;
    // mask tests the code bit just below the table index bits; k shifts left one bit per tree
    // level.
    const std::uint32_t mask = 1u << (kLongestCode - 1 - tableBits);
    for (unsigned s = 0; s < symbolCount; ++s) {
        const unsigned len = lengths[s];
        if (len == 0) continue;
        const std::uint32_t next = start[len] + weight[len];
        if (len <= tableBits) {
            std::fill(table + start[len], table + next, static_cast<std::uint16_t>(s));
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
        // The next symbol of the same length takes the following code, so codes rise with symbol
        // number.
        start[len] = next;
    }
}

// Follows tree nodes bit by bit from bit firstBit of BitWindow (3 for the 12-bit table, 7 for the
// 8-bit tables) until it reaches a value below leafLimit; if the 16 bits run out first, the table
// is bad.
unsigned HuffmanDecoder::WalkTree(unsigned node, unsigned leafLimit, unsigned firstBit) {
    unsigned mask = 1u << firstBit;
    do {
        node = (BitWindow & mask) ? TreeRight[node] : TreeLeft[node];
        mask >>= 1;
    } while (node >= leafLimit && mask != 0);
    if (node >= leafLimit) BadTable();
    return node;
}

// A count of zero means a one-symbol code: every table entry holds that symbol with length 0, so
// decoding it consumes no bits.
void HuffmanDecoder::ReadSmallLengths(unsigned count, unsigned widthBits, unsigned zeroRunAfter) {
    const unsigned n = TakeBits(widthBits);
    if (n == 0) {
        // A code of one symbol, which takes no bits.
        const unsigned c = TakeBits(widthBits);
        if (c >= count) BadTable();
        std::fill_n(SmallLengths.begin(), count, std::uint8_t{0});
        SmallTable.fill(static_cast<std::uint16_t>(c));
        return;
    }
    if (n > count) BadTable();
    unsigned i = 0;
    while (i < n) {
        // Three bits; 7 continues in unary: each further 1 bit adds one, a 0 bit ends it.
        unsigned len = BitWindow >> 13;
        if (len == 7) {
            for (unsigned mask = 1u << 12; mask != 0 && (BitWindow & mask) != 0; mask >>= 1) ++len;
            if (len > kLongestCode) BadTable();
        }
        SkipBits(len < 7 ? 3 : len - 3);
        SmallLengths[i++] = static_cast<std::uint8_t>(len);
        // For the code-length code, a 2-bit count of zero lengths follows the third length.
        if (i == zeroRunAfter) {
            const unsigned zeros = TakeBits(2);
            if (i + zeros > count) BadTable();
            std::fill_n(SmallLengths.begin() + i, zeros, std::uint8_t{0});
            i += zeros;
        }
    }
    std::fill(SmallLengths.begin() + i, SmallLengths.begin() + count, std::uint8_t{0});
    BuildDecodeTable(count, SmallLengths.data(), kSmallTableBits, SmallTable.data());
}

void HuffmanDecoder::ReadSymbolLengths() {
    const unsigned n = TakeBits(9);
    if (n == 0) {
        const unsigned c = TakeBits(9);
        if (c >= kSymbolCount) BadTable();
        SymbolLengths.fill(0);
        SymbolTable.fill(static_cast<std::uint16_t>(c));
        return;
    }
    if (n > kSymbolCount) BadTable();
    unsigned i = 0;
    while (i < n) {
        unsigned c = SmallTable[BitWindow >> 8];
        if (c >= kLengthCodeCount) c = WalkTree(c, kLengthCodeCount, 7);
        SkipBits(SmallLengths[c]);
        // Codes 3 and up carry a length of c - 2, so code 3 means length 1. Code 0 is one zero,
        // code 1 is a run of 3 to 18 zeros, and code 2 is a run of 20 to 531 zeros.
        if (c > kLongZeroRun) {
            SymbolLengths[i++] = static_cast<std::uint8_t>(c - 2);
            continue;
        }
        unsigned zeros = 1;
        if (c == kShortZeroRun) zeros = TakeBits(4) + 3;
        if (c == kLongZeroRun) zeros = TakeBits(9) + 20;
        if (i + zeros > kSymbolCount) BadTable();
        std::fill_n(SymbolLengths.begin() + i, zeros, std::uint8_t{0});
        i += zeros;
    }
    std::fill(SymbolLengths.begin() + i, SymbolLengths.end(), std::uint8_t{0});
    BuildDecodeTable(kSymbolCount, SymbolLengths.data(), kSymbolTableBits, SymbolTable.data());
}

void HuffmanDecoder::ReadBlockHeader() {
    BlockRemaining = static_cast<std::uint16_t>(TakeBits(16));  // 0 stands for 65536
    ReadSmallLengths(kLengthCodeCount, 5, 3);
    // The symbol lengths are decoded with the code-length code held in SmallLengths and
    // SmallTable, so they must be read before the distance code overwrites both.
    ReadSymbolLengths();
    ReadSmallLengths(kDistanceCount, 4, kNoZeroRun);
}

inline unsigned HuffmanDecoder::NextSymbol() {
    if (BlockRemaining == 0) ReadBlockHeader();
    --BlockRemaining;
    unsigned j = SymbolTable[BitWindow >> 4];
    if (j >= kSymbolCount) j = WalkTree(j, kSymbolCount, 3);
    SkipBits(SymbolLengths[j]);
    return j;
}

inline unsigned HuffmanDecoder::NextDistance() {
    unsigned j = SmallTable[BitWindow >> 8];
    if (j >= kDistanceCount) j = WalkTree(j, kDistanceCount, 7);
    SkipBits(SmallLengths[j]);
    // Code j ≥ 1 is followed by j-1 extra bits: j = 4 gives 8 plus 3 bits, so distances 8 to 15; j
    // = 0 gives distance 0.
    if (j != 0) j = (1u << (j - 1)) + TakeBits(j - 1);
    return j;
}

// Writes window[0..count); a match source before position 0 wraps to the window's end, so the
// bytes there must remain from the previous chunk.
void HuffmanDecoder::DecodeChunk(std::size_t count, std::uint8_t* window) {
    std::size_t r = 0;
    // A match left over from the previous chunk continues first.
    while (CopyRemaining > 0) {
        window[r] = window[CopySource];
        CopySource = (CopySource + 1) & kWindowMask;
        --CopyRemaining;
        if (++r == count) return;
    }
    for (;;) {
        const unsigned c = NextSymbol();
        if (c < kFirstMatchSymbol) {
            window[r] = static_cast<std::uint8_t>(c);
            if (++r == count) return;
            continue;
        }
        CopyRemaining = c - kMatchLengthBias;
        // Example: at r = 10 with distance 0 the source is 9, so the last byte repeats for the
        // whole match.
        CopySource = static_cast<unsigned>(r - NextDistance() - 1) & kWindowMask;
        // Byte by byte, so that a match may overlap the bytes it produces.
        while (CopyRemaining > 0) {
            window[r] = window[CopySource];
            CopySource = (CopySource + 1) & kWindowMask;
            --CopyRemaining;
            if (++r == count) return;
        }
    }
}

}  // namespace archive
