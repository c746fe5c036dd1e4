#include "installer/sysconfig/review_text.h"

#include <algorithm>

namespace installer::sysconfig {

namespace {

// Control characters other than tab, line feed and carriage return, and DEL: an edit box keeps
// typed characters from 0x20 on, DEL excepted, and turns Return into CR LF.
bool Untypable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x01 && u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F;
}

}  // namespace

std::optional<char> ZeroStandIn(std::initializer_list<std::string_view> texts) {
    bool used[256] = {};
    for (const std::string_view text : texts)
        for (const char c : text) used[static_cast<unsigned char>(c)] = true;
    for (int code = 1; code < 256; ++code) {
        const char c = static_cast<char>(code);
        if (Untypable(c) && !used[code]) return c;
    }
    return std::nullopt;
}

std::string ShownWithStandIn(std::string_view text, char standIn) {
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\0', standIn);
    return shown;
}

void RestoreZeros(char* text, std::size_t length, char standIn) {
    std::replace(text, text + length, standIn, '\0');
}

}  // namespace installer::sysconfig
