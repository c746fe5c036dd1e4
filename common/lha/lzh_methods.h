// The compression methods the reader decodes, by the five characters of the member header
// ("-lh5-"). A method is one entry of the table: its id and how to make its decoder.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "common/lha/chunk_decoder.h"

namespace archive {

struct LzhMethod {
    std::string_view id;
    std::unique_ptr<ChunkDecoder> (*makeDecoder)(LhaErrorSink& errors);
};

std::span<const LzhMethod> LzhMethods();

// The index in LzhMethods() of the method `id`; none for a method the reader cannot decode.
std::optional<std::size_t> FindLzhMethod(std::string_view id);

}  // namespace archive
