// Where the bytes of a disk image come from: a host file or a block of memory. Every read is
// checked against the size, so nothing is ever read outside the image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/result/result.h"

namespace fat {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Fills `out` from `offset`; false, with `out` unspecified, when any of it lies outside the
    // image or the host cannot read it.
    virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

// The bytes of `data`, owned by the source.
std::unique_ptr<ByteSource> MemorySource(std::vector<std::uint8_t> data);
// The host file `path`, opened for reading only, or the reason it cannot be opened. The file is
// never written.
result::Result<std::unique_ptr<ByteSource>> FileSource(const std::filesystem::path& path);

}  // namespace fat
