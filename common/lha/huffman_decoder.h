// The decoder of -lh5- and -lh4- members: an LZ77 stream over an 8192-byte window whose
// literals, match lengths and distances use static Huffman codes sent at the start of each block.
// Every table has a fixed size; nothing is allocated while decoding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/lha/archive_input.h"
#include "common/lha/bit_reader.h"

namespace archive {

inline constexpr std::size_t kWindowSize = 8192;

// Where the decoder reports a fatal error; it never returns.
class LhaErrorSink {
  public:
    virtual ~LhaErrorSink() = default;
    [[noreturn]] virtual void ReportLhaError(std::string_view message) = 0;
};

class HuffmanDecoder {
  public:
    static constexpr std::size_t kSymbolCount = 510;  // 256 literals, 254 match lengths
    static constexpr std::size_t kDistanceCount = 14;
    static constexpr std::size_t kLengthCodeCount = 19;
    static constexpr std::size_t kNodeCount = 2 * kSymbolCount - 1;

    explicit HuffmanDecoder(LhaErrorSink& errors) : errors_(errors) {}

    // Starts a member whose packed data begins where `input` stands. The decoder takes at most
    // `packedRemaining` bytes from it, counting the variable down, and supplies zero bits after.
    void StartDecoding(ArchiveInput& input, std::uint32_t& packedRemaining);
    // Produces the member's next `count` bytes (1 to 8192) into `window`, which is also the
    // sliding window: every call but a member's last must ask for exactly 8192 bytes, and the
    // window must not be changed between calls.
    void DecodeChunk(std::size_t count, std::uint8_t* window);

  private:
    // Block headers are read through bits_; the symbols of a chunk through a local copy.
    void SkipBits(unsigned n) { bits_.SkipBits(n); }
    unsigned TakeBits(unsigned n) { return bits_.TakeBits(n); }

    void ReadBlockHeader();
    void ReadSmallLengths(unsigned count, unsigned widthBits, unsigned zeroRunAfter);
    void ReadSymbolLengths();
    // `tableLengths`, when given, receives the code length of every table entry that holds a
    // symbol (0 for the roots of trees).
    void BuildDecodeTable(unsigned symbolCount, const std::uint8_t* lengths, unsigned tableBits,
                          std::uint16_t* table, std::uint8_t* tableLengths = nullptr);
    // Follows a code longer than its table's lookup width down the tree, testing the bits of
    // `window` from `firstBit` downwards.
    unsigned WalkTree(unsigned node, unsigned leafLimit, unsigned firstBit, unsigned window);
    // Both take their bits from those reserved for the step (see DecodeChunk).
    unsigned NextSymbol(BitReader& bits, std::uint16_t& blockRemaining);
    unsigned NextDistance(BitReader& bits);
    [[noreturn]] void BadTable();

    LhaErrorSink& errors_;
    ArchiveInput* input_ = nullptr;
    std::uint32_t* PackedRemaining = nullptr;  // the reader's count of packed bytes left
    BitReader bits_;

    std::uint16_t BlockRemaining = 0;
    std::array<std::uint8_t, kSymbolCount> SymbolLengths{};
    std::array<std::uint16_t, 4096> SymbolTable{};
    // The code length of each SymbolTable entry that is a symbol (0 for a tree root), so that
    // the length is loaded beside the symbol rather than after it.
    std::array<std::uint8_t, 4096> SymbolTableLengths{};
    std::array<std::uint8_t, kLengthCodeCount> SmallLengths{};
    std::array<std::uint16_t, 256> SmallTable{};
    std::array<std::uint8_t, 256> SmallTableLengths{};
    // Nodes for codes longer than a table's lookup width, shared by the three codes of a block.
    std::array<std::uint16_t, kNodeCount> TreeLeft{};
    std::array<std::uint16_t, kNodeCount> TreeRight{};

    unsigned CopyRemaining = 0;
    unsigned CopySource = 0;
};

}  // namespace archive
