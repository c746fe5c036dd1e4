/*
 * Copies stored member data unchanged into the decoder's chunk buffer and reports a short read as
 * a fault.
 */
#include "common/lha/stored_decoder.h"

namespace archive {

std::span<const std::uint8_t> StoredDecoder::Decode(std::size_t most) {
    const std::span<std::uint8_t> chunk(chunk_.data(), most);
    if (input_->Read(chunk) != most) errors_.ReportFault(ArchiveFault::CantRead);
    return chunk;
}

}  // namespace archive
