/*
 * Derives two values of a group entry's program item from the script's text elements, with no
 * state kept: the working directory, chosen by the element's first character and two quoted names,
 * and the icon index, read as a signed decimal folded into 16 bits.
 */
#include "installer/progman/group_values.h"

#include <cstdint>

#include "platform/base/codepage.h"

namespace installer::progman {

namespace {

// Puts exactly one backslash between the parts as given: target "C:\APP" and "DATA" give
// "C:\APP\DATA".
std::string Join(std::string_view a, std::string_view b) {
    return std::string(a) + "\\" + std::string(b);
}

}  // namespace

std::string WorkingDirectoryFor(const std::optional<std::string>& element, std::string_view target,
                                std::string_view windows, std::string_view system) {
    if (!element) return {};
    const std::string& e = *element;
    // Any dotted element of two characters or fewer, such as ".\", also gives the target itself.
    if (!e.empty() && e[0] == '.') {
        // ".\DATA" names DATA below the target; a dot alone names the target itself.
        return e.size() > 2 ? Join(target, e.substr(2)) : std::string(target);
    }
    if (codepage::AnsiEqualNoCase(e, "\"WIN\"")) return std::string(windows);
    if (codepage::AnsiEqualNoCase(e, "\"SYS\"")) return std::string(system);
    if (!e.empty() && e[0] == '"') return std::string(target);
    return e;
}

std::optional<int> IconIndexFor(const std::optional<std::string>& icoPos,
                                std::string_view icoPath) {
    if (!icoPos || icoPath.empty()) return std::nullopt;
    const std::string& text = *icoPos;
    std::size_t i = 0;
    bool negative = false;
    // The sign is consumed either way, and digits end at the first other character: "12ab" gives
    // 12, "abc" gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint16_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = static_cast<std::uint16_t>(value * 10 + (text[i] - '0'));
    // Negated in 16 bits, then read as signed: "-5" ends as -5 and "40000" as -25536, so neither
    // gets an icon.
    if (negative) value = static_cast<std::uint16_t>(-value);
    const auto index = static_cast<std::int16_t>(value);
    if (index < 0) return std::nullopt;
    return index;
}

}  // namespace installer::progman
