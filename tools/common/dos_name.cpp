/*
 * Checks one path component against the DOS 8.3 rules and returns the first rule it breaks as a
 * short phrase, or an empty string. The checks run in a fixed order: the shape of base and
 * extension, then each character, then the reserved device names. A name that breaks several rules
 * therefore reports the earliest. DosUpper capitalises ASCII letters only.
 */
#include "tools/common/dos_name.h"

#include <algorithm>
#include <array>

namespace tools {

namespace {

constexpr std::string_view kMarks = "!#$%&'()-@^_`{}~";
constexpr std::array<std::string_view, 12> kDevices = {
    "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};

bool AllowedCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return false;  // host names are UTF-8; DOS would need its own code page
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kMarks.find(c) != std::string_view::npos;
}

}  // namespace

std::string DosUpper(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return out;
}

std::string DosNameProblem(std::string_view name) {
    if (name.empty()) return "an empty name";
    // The first dot splits the name, so "A.B.C" gives base "A" and extension "B.C", which the
    // extra-dot check below catches.
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty()) return "no name before the dot";
    if (base.size() > 8) return "more than 8 characters before the dot";
    if (extension.find('.') != std::string_view::npos) return "more than one dot";
    if (extension.size() > 3) return "more than 3 characters after the dot";
    if (dot != std::string_view::npos && extension.empty()) return "nothing after the dot";
    for (char c : name) {
        // Dots are skipped here because their number and place were already checked above.
        if (c != '.' && !AllowedCharacter(c)) {
            return std::string("the character '") + c +
                   "' (DOS names take letters A-Z, digits and " + std::string(kMarks) + ")";
        }
    }
    // Only the base is compared, in capitals, so "lpt1.txt" and "con" both match a device whatever
    // their case or extension.
    const std::string upperBase = DosUpper(base);
    if (std::find(kDevices.begin(), kDevices.end(), upperBase) != kDevices.end()) {
        return "the name of a DOS device";
    }
    return {};
}

}  // namespace tools
