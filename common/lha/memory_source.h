// An archive held in memory as the reader's source: the bytes are the caller's and must outlive
// the source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/lha/archive_files.h"

namespace lha {

class MemorySource final : public ArchiveSource {
  public:
    explicit MemorySource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::size_t Read(std::span<std::uint8_t> into) override;
    bool Seek(std::uint64_t position) override;

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
};

}  // namespace lha
