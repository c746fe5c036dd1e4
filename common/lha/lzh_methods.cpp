#include "common/lha/lzh_methods.h"

#include <algorithm>
#include <array>

#include "common/lha/lh0_decoder.h"
#include "common/lha/lh5_decoder.h"

namespace lha {

namespace {

// -lh4- streams are read with -lh5-'s parameters: their distances stay within its window, and
// they name at most as many distance codes.
constexpr Lh5Parameters kLh5{.windowBits = kLh5WindowBits,
                             .distanceCodes = kDistanceClasses,
                             .distanceCountBits = kLh5DistanceCountBits};
// A window of 2^n bytes needs n + 1 distance classes, whose count takes 5 bits from 16 on.
constexpr Lh5Parameters kLh6{.windowBits = 15, .distanceCodes = 16, .distanceCountBits = 5};
constexpr Lh5Parameters kLh7{.windowBits = 16, .distanceCodes = 17, .distanceCountBits = 5};

template <const Lh5Parameters& parameters>
std::unique_ptr<ChunkDecoder> MakeLh5(LhaErrorSink& errors) {
    return std::make_unique<Lh5Decoder>(errors, parameters);
}

std::unique_ptr<ChunkDecoder> MakeLh0(LhaErrorSink& errors) {
    return std::make_unique<Lh0Decoder>(errors);
}

constexpr std::array kMethods{
    LzhMethod{"-lh0-", MakeLh0, MethodSet::kInstallerDisks},
    LzhMethod{"-lh4-", MakeLh5<kLh5>, MethodSet::kInstallerDisks},
    LzhMethod{"-lh5-", MakeLh5<kLh5>, MethodSet::kInstallerDisks},
    LzhMethod{"-lh6-", MakeLh5<kLh6>, MethodSet::kAll},
    LzhMethod{"-lh7-", MakeLh5<kLh7>, MethodSet::kAll},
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

}  // namespace lha
