// A member's data as a decoder produces it: chunk by chunk, into memory the decoder owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/lha/archive_input.h"
#include "common/lha/extraction_progress.h"

namespace lha {

// The most bytes the reader asks for at a time; the unit of its progress reports.
inline constexpr std::size_t kChunkSize = 8192;

// Where a decoder reports a fatal fault; it never returns.
class LhaErrorSink {
  public:
    virtual ~LhaErrorSink() = default;
    [[noreturn]] virtual void ReportFault(ArchiveFault fault) = 0;
};

class ChunkDecoder {
  public:
    virtual ~ChunkDecoder() = default;
    // Starts a member whose packed data (`packedSize` bytes, extended headers already passed)
    // begins where `input` stands.
    virtual void Start(ArchiveInput& input, std::uint32_t packedSize) = 0;
    // The member's next bytes: `most` of them (1 to kChunkSize; never more than the member
    // has left), or fewer but at least one where the decoder's window ends. A caller that asks
    // for kChunkSize bytes at a time always gets them all. The bytes stay valid until the next
    // call.
    virtual std::span<const std::uint8_t> Decode(std::size_t most) = 0;
    // True when the last call needed bits beyond the member's packed data: its size fields are
    // damaged, and what came of the zero bits after the data is nothing of the member.
    virtual bool ConsumedPastPackedData() const { return false; }
};

}  // namespace lha
