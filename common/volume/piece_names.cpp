/*
 * Pure string functions over piece names: PieceBase and FollowerName build a follower's name,
 * PiecePlace reads its number back as a place in the chain, and IsPlainPieceName screens names.
 */
#include "common/volume/piece_names.h"

#include <charconv>

namespace volume {

std::string PieceBase(std::string_view name) {
    // find_last_of returns npos when there is no dot, which keeps the whole name. Only the last
    // dot counts, so "A.B.C" gives "A.B".
    return std::string(name.substr(0, name.find_last_of('.')));
}

std::string FollowerName(std::string_view base, std::size_t k) {
    return std::string(base) + "." + std::to_string(k);
}

std::optional<std::size_t> PiecePlace(std::string_view name) {
    const std::size_t dot = name.find_last_of('.');
    // Refuses names with no dot, a leading dot (".0") or a trailing dot ("DATA.").
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    const std::string_view digits = name.substr(dot + 1);
    std::size_t k = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // The whole extension must parse as an unsigned number, so "1A" and a sign are refused.
    // Out-of-range values fail too. "DATA.17" gives 17 + 2 = 19.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return k + 2;
}

bool IsPlainPieceName(std::string_view name) {
    // Length is counted in bytes and only the listed characters are refused. "ABCDEFGH.123" passes
    // at exactly 12.
    if (name.empty() || name.size() > 12 || name == "." || name == "..") return false;
    return name.find_first_of("\\/:*?") == std::string_view::npos;
}

}  // namespace volume
