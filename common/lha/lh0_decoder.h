// The "decoder" of -lh0- members: the data as it stands in the archive.
#pragma once

#include <array>

#include "common/lha/chunk_decoder.h"

namespace lha {

class Lh0Decoder final : public ChunkDecoder {
  public:
    explicit Lh0Decoder(LhaErrorSink& errors) : errors_(errors) {}

    void Start(ArchiveInput& input, std::uint32_t /*packedSize*/) override { input_ = &input; }
    // A member shorter than its size is a fault (ArchiveFault::CantRead).
    std::span<const std::uint8_t> Decode(std::size_t most) override;

  private:
    LhaErrorSink& errors_;
    ArchiveInput* input_ = nullptr;
    std::array<std::uint8_t, kChunkSize> chunk_{};
};

}  // namespace lha
