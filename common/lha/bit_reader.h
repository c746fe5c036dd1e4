// The decoder's bit reader over the archive stream.
//
// Its state is what BitWindow, SpareByte and SpareBits describe: the next 16 bits of the packed
// data, earliest bit on top, and the low bits of the last byte fetched that have not yet entered
// the window. Bytes are taken from the stream one at a time, only when the window needs them,
// and never more than the member's packed size: after that the reader supplies zero bits
// (archivers end a member without padding its last code), so the stream stands exactly where
// the member's data ends. A byte that the file cannot supply counts as 0xFF.
//
// For speed the bits are held in a 64-bit accumulator that takes up to seven bytes ahead; every
// Detach() gives the bytes taken ahead back to the stream and to the packed count, so that
// between calls of the decoder the stream stands where the byte-at-a-time reader would stand.
// The decoder keeps a copy of this state in locals while it decodes a chunk, so that its stores
// into the window cannot force the state to be reloaded.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/lha/archive_input.h"

namespace lha {

class BitReader {
  public:
    void Attach(ArchiveInput& input, std::uint32_t packedRemaining) {
        input_ = &input;
        next_ = input.BufferNext();
        end_ = input.BufferEnd();
        packedRemaining_ = packedRemaining;
    }
    // Gives back the bytes taken ahead of the 16-bit window and the spare bits; returns the
    // packed bytes still untaken.
    std::uint32_t Detach();

    // The next 16 bits, earliest on top.
    unsigned BitWindow() const { return static_cast<unsigned>(bits_ >> 48); }

    void SkipBits(unsigned n) {
        bits_ <<= n;
        count_ -= n;
        if (count_ < 16) Fill();
    }
    unsigned TakeBits(unsigned n) {
        const unsigned value = n == 0 ? 0 : BitWindow() >> (16 - n);
        SkipBits(n);
        return value;
    }
    // Makes at least `n` bits (at most 56) valid, so that the decoder can take that many with
    // the calls below without a refill check per code. Bits are still fetched only from the
    // packed data, so a later Detach() gives back exactly what was taken ahead.
    static constexpr unsigned kMostReserved = 56;
    void Reserve(unsigned n) {
        if (count_ < n) Fill();
    }
    void SkipReservedBits(unsigned n) {
        bits_ <<= n;
        count_ -= n;
    }
    // The next `n` bits (0 to 16) of those reserved, earliest on top.
    unsigned TakeReservedBits(unsigned n) {
        const auto value = static_cast<unsigned>((bits_ >> 1) >> (63 - n));
        SkipReservedBits(n);
        return value;
    }
    // True once bits beyond the packed data have been taken, not merely looked at: a sound
    // member ends inside its data, so only a damaged one gets here.
    bool ConsumedPastEnd() const { return tailZeros_ * 8 > count_; }
    void PrimeBits() {
        bits_ = 0;
        count_ = 0;
        tailZeros_ = 0;
        tailMissing_ = 0;
        Fill();
    }

  private:
    // Takes whole bytes until the accumulator holds at least 56 bits.
    void Fill() {
        if (packedRemaining_ >= 8 && end_ - next_ >= 8) {
            // As many whole bytes as fit below 64 bits, from one eight-byte load: with fewer
            // than 57 bits held, that leaves between 56 and 63.
            std::uint64_t word;
            std::memcpy(&word, next_, sizeof word);
            if constexpr (std::endian::native == std::endian::little) {
                word = __builtin_bswap64(word);
            }
            const unsigned filled = count_ | 56;
            const unsigned take = (filled - count_) / 8;
            bits_ |= (word >> count_) & (~std::uint64_t{0} << (64 - filled));
            count_ = filled;
            next_ += take;
            packedRemaining_ -= take;
            return;
        }
        while (count_ <= 56) {
            bits_ |= static_cast<std::uint64_t>(FetchPackedByte()) << (56 - count_);
            count_ += 8;
        }
    }
    std::uint8_t FetchPackedByte() {
        if (packedRemaining_ == 0) {
            ++tailZeros_;
            return 0;
        }
        --packedRemaining_;
        if (next_ == end_) {
            input_->ConsumeTo(next_);
            const bool filled = input_->RefillBuffer();
            // Take the input's pointers even at the end: the old buffer is gone.
            next_ = input_->BufferNext();
            end_ = input_->BufferEnd();
            if (!filled) {
                ++tailMissing_;
                return 0xFF;
            }
        }
        return *next_++;
    }

    ArchiveInput* input_ = nullptr;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint32_t packedRemaining_ = 0;
    std::uint64_t bits_ = 0;  // earliest bit on top
    unsigned count_ = 0;      // valid bits in bits_, at least 16 but after reserved takes
    // The latest bytes taken that came from nowhere: zeros after the packed data, and 0xFF for
    // bytes the file could not supply (which come before the zeros).
    std::uint32_t tailZeros_ = 0;
    std::uint32_t tailMissing_ = 0;
};

inline std::uint32_t BitReader::Detach() {
    // The byte-at-a-time reader holds the window and fewer than eight spare bits.
    unsigned extra = (count_ - 16 - count_ % 8) / 8;
    count_ -= extra * 8;
    bits_ &= count_ == 0 ? 0 : ~std::uint64_t{0} << (64 - count_);

    const unsigned zeros = std::min<unsigned>(extra, tailZeros_);
    tailZeros_ -= zeros;
    extra -= zeros;
    packedRemaining_ += extra;
    const unsigned missing = std::min<unsigned>(extra, tailMissing_);
    tailMissing_ -= missing;
    extra -= missing;
    // The rest were read from the stream: step back over them.
    if (static_cast<unsigned>(next_ - input_->BufferBegin()) >= extra) {
        next_ -= extra;
        input_->ConsumeTo(next_);
    } else {
        input_->ConsumeTo(next_);
        input_->SeekTo(input_->Position() - extra);
    }
    return packedRemaining_;
}

}  // namespace lha
