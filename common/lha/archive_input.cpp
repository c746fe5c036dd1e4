/*
 * Serves archive bytes from one 64 KiB buffer refilled from the source. bufferStart_ holds the
 * archive position of the buffer's first byte, so Position and seeks within the buffered span need
 * no call to the source. After a failed source seek sets atEnd_, every refill and seek fails.
 */
#include "common/lha/archive_input.h"

#include <algorithm>
#include <cstring>

namespace lha {

namespace {

constexpr std::size_t kInputBufferSize = 64 * 1024;

}  // namespace

ArchiveInput::ArchiveInput(std::unique_ptr<ArchiveSource> source)
    : source_(std::move(source)), buffer_(kInputBufferSize) {
    next_ = end_ = buffer_.data();
}

bool ArchiveInput::Refill() {
    if (atEnd_) return false;
    // Adds the old buffer's length before it is overwritten. For example, after a full 65536-byte
    // buffer starting at 0, the next buffer starts at 65536.
    bufferStart_ += static_cast<std::uint64_t>(end_ - buffer_.data());
    const std::size_t got = source_->Read(buffer_);
    next_ = buffer_.data();
    end_ = next_ + got;
    return got != 0;
}

std::size_t ArchiveInput::Read(std::span<std::uint8_t> into) {
    std::size_t done = 0;
    while (done < into.size()) {
        if (next_ == end_ && !Refill()) break;
        const std::size_t n = std::min(into.size() - done, static_cast<std::size_t>(end_ - next_));
        std::memcpy(into.data() + done, next_, n);
        next_ += n;
        done += n;
    }
    return done;
}

bool ArchiveInput::SeekTo(std::uint64_t position) {
    if (atEnd_) return false;
    const std::uint64_t bufferEnd =
        bufferStart_ + static_cast<std::uint64_t>(end_ - buffer_.data());
    // A target equal to bufferEnd leaves nothing buffered. The next read then refills from the
    // source, which already stands at that position.
    if (position >= bufferStart_ && position <= bufferEnd) {
        next_ = buffer_.data() + (position - bufferStart_);
        return true;
    }
    // Drop the buffer; the next read starts at the new position.
    next_ = end_ = buffer_.data();
    // Set before the source seek so that Position reports the target while the buffer is empty.
    bufferStart_ = position;
    if (!source_->Seek(position)) {
        atEnd_ = true;
        return false;
    }
    return true;
}

}  // namespace lha
