// An archive whose bytes are in memory, read as the reader reads a file: for archives that a
// program has at hand whole (a tool that looks into an archive it packs or was given, tests).
#pragma once

#include <cstdint>
#include <span>

#include "common/lha/archive_files.h"

namespace lha {

// Reads `bytes`, which must outlive it.
class MemorySource : public ArchiveSource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Read(std::span<std::uint8_t> into) override;
    bool Seek(std::uint64_t position) override;

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace lha
