#include "common/lha/member_name.h"

#include <algorithm>

namespace lha {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool StartsWithDrive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

std::string WithoutRootPrefix(std::string_view name) {
    while (true) {
        if (StartsWithDrive(name)) {
            name.remove_prefix(2);
        } else if (!name.empty() && IsSeparator(name.front())) {
            name.remove_prefix(1);
        } else {
            return std::string(name);
        }
    }
}

bool IsConfinedMemberName(std::string_view name) {
    if (name.empty() || IsSeparator(name.front())) return false;
    // A colon names a drive (or, on some hosts, a stream of a file): never part of a plain name.
    if (name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        // Some systems drop trailing dots and blanks or read "..." as a parent too, so every
        // component made only of dots and blanks, with two dots or more, is refused.
        const std::string_view part = name.substr(start, end - start);
        const auto dots = std::count(part.begin(), part.end(), '.');
        if (dots >= 2 && part.find_first_not_of(". ") == std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace lha
