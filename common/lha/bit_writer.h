// Bits into bytes, the earliest bit in the most significant place of each byte: the order in
// which the -lh5- decoder takes them.
#pragma once

#include <cstdint>
#include <vector>

namespace lha {

class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Appends the low `n` bits of `value` (n at most 32), most significant first.
    void Put(std::uint32_t value, unsigned n) {
        if (n == 0) return;
        accumulator_ = (accumulator_ << n) | (value & ((std::uint64_t{1} << n) - 1));
        held_ += n;
        bitCount_ += n;
        while (held_ >= 8) {
            held_ -= 8;
            out_.push_back(static_cast<std::uint8_t>(accumulator_ >> held_));
        }
    }
    // Completes the last byte with zero bits.
    void Flush() {
        if (held_ > 0) Put(0, 8 - held_);
    }
    std::uint64_t BitCount() const { return bitCount_; }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t accumulator_ = 0;
    unsigned held_ = 0;  // bits of accumulator_ not yet in out_
    std::uint64_t bitCount_ = 0;
};

}  // namespace lha
