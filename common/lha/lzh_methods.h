// The compression methods the reader decodes, by the five characters of the member header
// ("-lh5-"). A method is one entry of the table: its id and how to make its decoder.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "common/lha/chunk_decoder.h"

namespace lha {

// Which methods a reader takes: the installer keeps to those its disks use; the archive tool
// also reads -lh6- and -lh7- (the same coding with 32 KB and 64 KB windows).
enum class MethodSet { kInstallerDisks, kAll };

struct LzhMethod {
    std::string_view id;
    std::unique_ptr<ChunkDecoder> (*makeDecoder)(LhaErrorSink& errors);
    MethodSet set;  // the smallest set that holds the method
};

std::span<const LzhMethod> LzhMethods();

// The index in LzhMethods() of the method `id`; none for a method outside `set` or one the
// reader cannot decode at all.
std::optional<std::size_t> FindLzhMethod(std::string_view id,
                                         MethodSet set = MethodSet::kInstallerDisks);

}  // namespace lha
