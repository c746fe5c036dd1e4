// The archive stream as the reader sees it: buffered, read a byte at a time by the decoder
// without a call per byte, and moved forward by seeks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/lha/archive_files.h"

namespace lha {

class ArchiveInput {
  public:
    explicit ArchiveInput(std::unique_ptr<ArchiveSource> source);

    // The next byte, or -1 at the end of the file.
    int GetByte() {
        if (next_ == end_ && !Refill()) return -1;
        return *next_++;
    }
    // Reads up to `into.size()` bytes; returns how many arrived.
    std::size_t Read(std::span<std::uint8_t> into);
    // Moves to an absolute position. After a failed move the stream stands at its end.
    bool SeekTo(std::uint64_t position);
    // Moves forward by `count` bytes from where the stream stands.
    bool Skip(std::uint64_t count) { return SeekTo(Position() + count); }
    std::uint64_t Position() const {
        return bufferStart_ + static_cast<std::uint64_t>(next_ - buffer_.data());
    }

    // The decoder borrows the buffered bytes and reads them through its own pointers, handing
    // back how far it got; RefillBuffer() replaces an exhausted buffer (false at the end).
    const std::uint8_t* BufferBegin() const { return buffer_.data(); }
    const std::uint8_t* BufferNext() const { return next_; }
    const std::uint8_t* BufferEnd() const { return end_; }
    void ConsumeTo(const std::uint8_t* next) { next_ = next; }
    bool RefillBuffer() { return next_ != end_ || Refill(); }

  private:
    bool Refill();

    std::unique_ptr<ArchiveSource> source_;
    std::vector<std::uint8_t> buffer_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint64_t bufferStart_ = 0;  // archive position of buffer_[0]
    bool atEnd_ = false;             // a seek failed: nothing more can be read
};

}  // namespace lha
