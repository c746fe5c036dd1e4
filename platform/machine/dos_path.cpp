/*
 * Parses and builds DOS path texts. SplitPath and MakePath handle the drive, directory, name and
 * extension split of the C library. NormalizeName checks a single name and puts it in 8.3
 * capitals. MatchPattern compares a pattern and a name through their padded 11-character
 * templates. ParseFullPath walks a path name by name, starting from the current drive and
 * directory kept in current_dir, and normalizes each name into a FullPath.
 */
#include "platform/machine/dos_path.h"

#include <cstring>

#include "platform/base/codepage.h"
#include "platform/machine/current_dir.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/machine.h"

namespace dos {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters DOS does not allow in a name.
bool IsForbidden(char c) {
    const auto b = static_cast<unsigned char>(c);
    // '.' and ' ' count as forbidden because NormalizeName checks the base and the extension
    // separately after splitting at the first dot. '*' and '?' are in the set too and pass only
    // where the caller allows wildcards.
    return b < 0x20 || b == 0x7F || std::strchr("\"*+,/:;<=>?[\\]| .", c) != nullptr;
}

// The 11-character form of a name or pattern: name padded to 8, extension padded to 3, '*'
// filling the rest of its part with '?'.
std::string Template(std::string_view text) {
    // "." and ".." are padded whole, so they do not split into an empty name and extension.
    if (text == "." || text == "..") return std::string(text) + std::string(11 - text.size(), ' ');
    const auto dot = text.find('.');
    std::string out;
    auto part = [&out](std::string_view s, std::size_t width) {
        std::size_t n = 0;
        for (; n < s.size() && n < width; ++n) {
            if (s[n] == '*') break;
            out += s[n];
        }
        const bool star = n < s.size() && n < width && s[n] == '*';
        out.append(width - n, star ? '?' : ' ');
    };
    part(text.substr(0, dot), 8);
    // A name without a dot gets an extension of three blanks. So "*.*" (all '?') matches "A",
    // while "*" (extension blanks) matches "A" but not "A.TXT".
    part(dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1), 3);
    return out;
}

}  // namespace

PathParts SplitPath(std::string_view path) {
    PathParts parts;
    // Only the ':' in the second place is checked; the character before it is kept as written.
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    std::size_t lastSep = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i])) lastSep = i;
    if (lastSep != std::string_view::npos) {
        parts.dir = std::string(path.substr(0, lastSep + 1));
        path.remove_prefix(lastSep + 1);
    }
    // "." and ".." are directory names, not a name with an extension.
    const auto dot = path == "." || path == ".." ? std::string_view::npos : path.rfind('.');
    parts.name = std::string(path.substr(0, dot));
    if (dot != std::string_view::npos) parts.ext = std::string(path.substr(dot));
    return parts;
}

std::string MakePath(const PathParts& parts) {
    std::string path = parts.drive + parts.dir;
    // A directory without a trailing separator gets a backslash before a name: "\SUB" and "F" give
    // "\SUB\F".
    if (!parts.dir.empty() && !IsSeparator(parts.dir.back()) && !parts.name.empty()) path += '\\';
    path += parts.name;
    // An extension written without its dot gets one, so "TXT" and ".TXT" both give ".TXT".
    if (!parts.ext.empty() && parts.ext.front() != '.') path += '.';
    return path + parts.ext;
}

std::optional<std::string> NormalizeName(std::string_view name, bool allowWildcards) {
    const auto dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    // A leading dot leaves an empty base, which rejects ".", ".." and ".X"; a second dot, in the
    // extension, is rejected too.
    if (base.empty() || ext.find('.') != std::string_view::npos) return std::nullopt;
    for (const std::string_view part : {base, ext})
        for (const char c : part)
            if (IsForbidden(c) && !(allowWildcards && (c == '*' || c == '?'))) return std::nullopt;
    // The cut to 8 and 3 characters comes after the checks: "longfilename.text" becomes
    // "LONGFILE.TEX".
    std::string out = codepage::AnsiUpper(base.substr(0, 8));
    if (!ext.empty()) out += "." + codepage::AnsiUpper(ext.substr(0, 3));
    return out;
}

bool MatchPattern(std::string_view pattern, std::string_view name) {
    const std::string p = Template(pattern);
    const std::string n = Template(name);
    for (std::size_t i = 0; i < 11; ++i)
        if (p[i] != '?' && codepage::AnsiUpperChar(p[i]) != codepage::AnsiUpperChar(n[i]))
            return false;
    return true;
}

std::string FullPath::Text() const {
    std::string text{drive, ':', '\\'};
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "\\" : "") + names[i];
    return text;
}

FullPath FullPath::Parent() const {
    FullPath parent = *this;
    // The parent of the root is the root itself.
    if (!parent.names.empty()) parent.names.pop_back();
    return parent;
}

std::optional<FullPath> ParseFullPath(std::string_view path, bool wildcardLast) {
    FullPath full;
    if (path.empty()) {
        SetLastError(Error::kPathNotFound);
        return std::nullopt;
    }
    if (path.size() >= 2 && path[1] == ':') {
        if (!IsDriveLetter(path[0])) {
            SetLastError(Error::kInvalidDrive);
            return std::nullopt;
        }
        full.drive = codepage::AnsiUpperChar(path[0]);
        path.remove_prefix(2);
    } else {
        full.drive = CurrentDrive();
    }
    if (full.drive == 0 || !platform::CurrentMachine().HasDrive(full.drive)) {
        SetLastError(Error::kInvalidDrive);
        return std::nullopt;
    }
    // A leading separator starts at the root. Otherwise the walk starts from that drive's own
    // current directory, so "D:FILE" uses D:'s list even when C: is current.
    if (!path.empty() && IsSeparator(path.front()))
        path.remove_prefix(1);
    else
        full.names = CurrentDirNames(full.drive);
    while (!path.empty()) {
        std::size_t end = 0;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string_view name = path.substr(0, end);
        // The separator after the name is consumed too, except at the end of the text.
        path.remove_prefix(end < path.size() ? end + 1 : end);
        // Empty names from doubled or trailing separators, and ".", are skipped.
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // ".." at the root stays at the root.
            if (!full.names.empty()) full.names.pop_back();
            continue;
        }
        // path is empty only after the last name, so wildcards pass only there.
        const auto normal = NormalizeName(name, wildcardLast && path.empty());
        if (!normal) {
            // A bad last name reports kFileNotFound; a bad name before it reports kPathNotFound.
            SetLastError(path.empty() ? Error::kFileNotFound : Error::kPathNotFound);
            return std::nullopt;
        }
        full.names.push_back(*normal);
    }
    return full;
}

}  // namespace dos
