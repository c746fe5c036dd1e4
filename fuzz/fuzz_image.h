// The fuzz input as a disk image for the FAT targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/fat/fat_image.h"

// The image the input bytes hold, or nothing when they hold none.
inline std::unique_ptr<fat::FatImage> OpenFuzzImage(const std::uint8_t* data, std::size_t size) {
    auto image =
        fat::FatImage::Open(fat::MemorySource(std::vector<std::uint8_t>(data, data + size)));
    return image ? *std::move(image) : nullptr;
}
