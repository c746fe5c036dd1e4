#include "common/lha/lzh_methods.h"

#include <algorithm>
#include <array>

#include "common/lha/huffman_decoder.h"
#include "common/lha/stored_decoder.h"

namespace archive {

namespace {

// -lh4- streams are read with -lh5-'s parameters: their distances stay within its window, and
// they name at most as many distance codes.
constexpr HuffmanParameters kLh5{.windowBits = 13, .distanceCodes = 14, .distanceCountBits = 4};
// A window of 2^n bytes needs n + 1 distance classes, whose count takes 5 bits from 16 on.
constexpr HuffmanParameters kLh6{.windowBits = 15, .distanceCodes = 16, .distanceCountBits = 5};
constexpr HuffmanParameters kLh7{.windowBits = 16, .distanceCodes = 17, .distanceCountBits = 5};

template <const HuffmanParameters& parameters>
std::unique_ptr<ChunkDecoder> MakeHuffman(LhaErrorSink& errors) {
    return std::make_unique<HuffmanDecoder>(errors, parameters);
}

std::unique_ptr<ChunkDecoder> MakeStored(LhaErrorSink& errors) {
    return std::make_unique<StoredDecoder>(errors);
}

constexpr std::array kMethods{
    LzhMethod{"-lh0-", MakeStored, MethodSet::kInstallerDisks},
    LzhMethod{"-lh4-", MakeHuffman<kLh5>, MethodSet::kInstallerDisks},
    LzhMethod{"-lh5-", MakeHuffman<kLh5>, MethodSet::kInstallerDisks},
    LzhMethod{"-lh6-", MakeHuffman<kLh6>, MethodSet::kAll},
    LzhMethod{"-lh7-", MakeHuffman<kLh7>, MethodSet::kAll},
};

}  // namespace

std::span<const LzhMethod> LzhMethods() {
    return kMethods;
}

std::optional<std::size_t> FindLzhMethod(std::string_view id, MethodSet set) {
    const auto it = std::find_if(kMethods.begin(), kMethods.end(), [&](const LzhMethod& method) {
        return method.id == id && (set == MethodSet::kAll || method.set == set);
    });
    if (it == kMethods.end()) return std::nullopt;
    return static_cast<std::size_t>(it - kMethods.begin());
}

}  // namespace archive
