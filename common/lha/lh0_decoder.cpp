/*
 * Passes a stored member's bytes through unchanged, one chunk per call.
 */
#include "common/lha/lh0_decoder.h"

namespace lha {

std::span<const std::uint8_t> Lh0Decoder::Decode(std::size_t most) {
    // `most` must not exceed kChunkSize, the buffer's size.
    const std::span<std::uint8_t> chunk(chunk_.data(), most);
    if (input_->Read(chunk) != most) errors_.ReportFault(ArchiveFault::CantRead);
    return chunk;
}

}  // namespace lha
