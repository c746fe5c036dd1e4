/*
 * Serves reads and seeks from the caller's byte vector through a single position into it.
 */
#include "common/lha/memory_source.h"

#include <algorithm>
#include <cstring>

namespace lha {

std::size_t MemorySource::Read(std::span<std::uint8_t> into) {
    // The copy is clamped to the bytes left, so a read at the end returns 0.
    const std::size_t n = std::min(into.size(), bytes_.size() - position_);
    if (n != 0) std::memcpy(into.data(), bytes_.data() + position_, n);
    position_ += n;
    return n;
}

bool MemorySource::Seek(std::uint64_t position) {
    if (position > bytes_.size()) return false;
    position_ = static_cast<std::size_t>(position);
    return true;
}

}  // namespace lha
