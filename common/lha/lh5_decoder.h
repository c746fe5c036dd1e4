// The decoder of -lh5- members, and of -lh4-, -lh6- and -lh7-, which code their data the same way:
// an LZ77 stream over a sliding window whose literals, match lengths and distances use static
// Huffman codes sent at the start of each block. The methods differ in the window's size and the
// number of distance codes (Lh5Parameters).
// Every table has a fixed size; nothing is allocated while decoding.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/lha/archive_input.h"
#include "common/lha/bit_reader.h"
#include "common/lha/chunk_decoder.h"
#include "common/lha/lh5_format.h"

namespace lha {

struct Lh5Parameters {
    unsigned windowBits;         // the window holds 2^windowBits bytes (13 for -lh5-)
    unsigned distanceCodes;      // symbols of the distance code (14 for -lh5-)
    unsigned distanceCountBits;  // width of their count in a block header (4 for -lh5-)
};

class Lh5Decoder final : public ChunkDecoder {
  public:
    // The distance code is read into the code-length code's tables, which a block no longer needs
    // once it has its literal/length code.
    static constexpr std::size_t kMostDistanceCodes = kLengthCodeSymbols;
    static constexpr std::size_t kNodeCount = 2 * kSymbolCount - 1;

    // The window must hold at least kChunkSize bytes; the distance codes are at most
    // kMostDistanceCodes.
    Lh5Decoder(LhaErrorSink& errors, const Lh5Parameters& parameters);

    // The decoder takes at most `packedSize` bytes from `input` and supplies zero bits after.
    void Start(ArchiveInput& input, std::uint32_t packedSize) override;
    // Decodes into the window, from where the last call ended, and returns those bytes.
    std::span<const std::uint8_t> Decode(std::size_t most) override;
    bool ConsumedPastPackedData() const override { return bits_.ConsumedPastEnd(); }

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
    // Both take their bits from those reserved for the step (see Decode).
    unsigned NextSymbol(BitReader& bits, std::uint16_t& blockRemaining);
    unsigned NextDistance(BitReader& bits);
    [[noreturn]] void BadTable();

    LhaErrorSink& errors_;
    const unsigned distanceCodes_;
    const unsigned distanceCountBits_;
    // The most bits a distance takes with its extra bits, reserved at once.
    const unsigned mostDistanceBits_;
    std::vector<std::uint8_t> window_;  // its size a power of two, allocated once
    std::size_t position_ = 0;          // where the next byte goes
    ArchiveInput* input_ = nullptr;
    std::uint32_t packedRemaining_ = 0;  // packed bytes not yet taken from input_
    BitReader bits_;

    std::uint16_t BlockRemaining = 0;
    std::array<std::uint8_t, kSymbolCount> SymbolLengths{};
    std::array<std::uint16_t, 4096> SymbolTable{};
    // The code length of each SymbolTable entry that is a symbol (0 for a tree root), so that
    // the length is loaded beside the symbol rather than after it.
    std::array<std::uint8_t, 4096> SymbolTableLengths{};
    std::array<std::uint8_t, kLengthCodeSymbols> SmallLengths{};
    std::array<std::uint16_t, 256> SmallTable{};
    std::array<std::uint8_t, 256> SmallTableLengths{};
    // Nodes for codes longer than a table's lookup width, shared by the three codes of a block.
    std::array<std::uint16_t, kNodeCount> TreeLeft{};
    std::array<std::uint16_t, kNodeCount> TreeRight{};

    unsigned CopyRemaining = 0;
    unsigned CopySource = 0;
};

}  // namespace lha
