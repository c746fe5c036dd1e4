#include "common/lha/lh5_encoder.h"

#include <algorithm>

#include "common/lha/bit_writer.h"
#include "common/lha/block_encoder.h"

namespace lha {

namespace {

// Collects tokens in segments and decides at the end of each whether it joins the open block
// or whether the block is written and a new one begins with it: a new block pays for its code
// descriptions, and is worth it when codes of its own save more than that.
class BlockSplitter : public TokenSink {
  public:
    BlockSplitter(BitWriter& out, unsigned segmentSymbols)
        : out_(out), segmentSymbols_(std::max(segmentSymbols, 1u)) {}

    void Add(Token token) override {
        tokens_.push_back(token);
        segment_.Add(token);
        if (tokens_.size() - segmentStart_ == segmentSymbols_) EndSegment();
    }

    void Finish() {
        if (tokens_.size() > segmentStart_) EndSegment();
        if (!tokens_.empty()) WriteTokens(tokens_.size(), true);
    }

  private:
    void EndSegment() {
        const std::uint64_t segmentBits = EstimateBlockBits(segment_);
        if (segmentStart_ == 0) {
            block_ = segment_;
            blockBits_ = segmentBits;
        } else {
            SymbolStatistics joined = block_;
            joined.Add(segment_);
            const std::uint64_t joinedBits = EstimateBlockBits(joined);
            if (tokens_.size() > kMaxBlockSymbols || blockBits_ + segmentBits < joinedBits) {
                WriteTokens(segmentStart_);
                block_ = segment_;
                blockBits_ = segmentBits;
            } else {
                block_ = joined;
                blockBits_ = joinedBits;
            }
        }
        segment_ = {};
        segmentStart_ = tokens_.size();
    }

    // Writes the first `count` tokens as one block and keeps the rest.
    void WriteTokens(std::size_t count, bool last = false) {
        WriteBlock(std::span<const Token>(tokens_.data(), count), out_, last);
        tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(count));
    }

    BitWriter& out_;
    const std::size_t segmentSymbols_;
    std::vector<Token> tokens_;  // the open block's tokens, then the current segment's
    std::size_t segmentStart_ = 0;
    SymbolStatistics block_;
    std::uint64_t blockBits_ = 0;  // EstimateBlockBits(block_)
    SymbolStatistics segment_;
};

}  // namespace

Lh5Stream CompressLh5Stream(std::span<const std::uint8_t> input, const EncoderSettings& settings) {
    Lh5Stream stream;
    std::vector<std::uint8_t>& out = stream.bytes;
    out.reserve(input.size() / 2 + 64);
    BitWriter bits(out);
    BlockSplitter blocks(bits, std::min(settings.segmentSymbols, kMaxBlockSymbols / 2));
    ParseTokens(input, settings.matcher, blocks);
    blocks.Finish();
    stream.bits = bits.BitCount();
    bits.Flush();
    return stream;
}

}  // namespace lha
