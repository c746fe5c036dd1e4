#include "volsplit/arguments.h"

#include <cctype>

#include "common/volume/volume_header.h"

namespace volsplit {

namespace {

constexpr std::int32_t kSmallestCut = 1000;

// A decimal conversion of a long integer as the C library does it: leading blanks, an optional
// sign, digits; anything else ends the number, no digits give 0. Out-of-range values saturate at
// the limits of a signed 32-bit long, as that conversion does.
std::int64_t DecimalPrefix(const std::string& text, std::size_t from) {
    std::size_t i = from;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT64_C(1) << 32) value = INT64_C(1) << 32;  // already out of range
    }
    if (negative) return value > -static_cast<std::int64_t>(INT32_MIN) ? INT32_MIN : -value;
    return value > INT32_MAX ? INT32_MAX : value;
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string> args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return ShowUsage{true};
    if (args.size() < 2 || args.size() > 3) return ShowUsage{};
    SplitRequest request{args[0], args[1], 0};
    if (args.size() == 3) {
        const std::string& option = args[2];
        // Only the two characters "-v" are compared; a capital V or a slash is not accepted.
        if (option.size() < 2 || option[0] != '-' || option[1] != 'v') return ShowUsage{};
        const std::int64_t cut =
            DecimalPrefix(option, 2) - static_cast<std::int64_t>(volume::kVolumeHeaderSize);
        if (cut < kSmallestCut) return ShowUsage{};
        request.cutSize = static_cast<std::int32_t>(cut);
    }
    return request;
}

}  // namespace volsplit
