/*
 * Text helpers for DOS paths and file facts as the installer shows them: splitting and shortening
 * a path for a display field, formatting a size with a DOS date and time, and joining, cutting and
 * trimming backslash-separated paths. They work on strings alone and do not touch the disk.
 */
#include "installer/engine/display_paths.h"

#include <cstdio>

namespace installer::engine {

namespace {

struct PathParts {
    std::string drive, directory, name, extension;
};

// The parts as the DOS library splits a path: "C:", "\DIR\SUB\", "FILE", ".TXT".
PathParts SplitPath(std::string_view path) {
    PathParts parts;
    // A drive prefix is taken only when the second character is a colon; the directory keeps its
    // backslashes and the extension its dot, while a name without a dot has no extension.
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const std::size_t slash = path.find_last_of('\\');
    if (slash != std::string_view::npos) {
        parts.directory = std::string(path.substr(0, slash + 1));
        path.remove_prefix(slash + 1);
    }
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos) {
        parts.extension = std::string(path.substr(dot));
        path = path.substr(0, dot);
    }
    parts.name = std::string(path);
    return parts;
}

}  // namespace

std::string ShortenPath(std::string_view path, int width) {
    const PathParts parts = SplitPath(path);
    std::size_t length = path.size();
    std::string_view rest = parts.directory;
    bool dropped = false;
    // Drops the leading directory component while the length is at least width. Example:
    // "C:\A\B\C\FILE.TXT" (17) with width 10 drops \A, \B and \C (lengths 15, 13, 11) and stops
    // when only "\" is left, giving "C:\...\FILE.TXT"; the "\..." is not counted in length.
    while (length >= static_cast<std::size_t>(width)) {
        // The second backslash of the rest starts what remains after its first component.
        const std::size_t second = rest.size() > 1 ? rest.find('\\', 1) : std::string_view::npos;
        if (second == std::string_view::npos) break;
        rest.remove_prefix(second);
        dropped = true;
        length = parts.drive.size() + rest.size() + parts.name.size() + parts.extension.size();
    }
    // A path already shorter than width, or with no component to drop, is returned unchanged.
    if (!dropped) return std::string(path);
    return parts.drive + "\\..." + std::string(rest) + parts.name + parts.extension;
}

std::string FileDescription(std::int32_t size, std::uint16_t time, std::uint16_t date) {
    char text[64];
    // Reads the DOS packed fields: day in bits 0-4, month in 5-8, year since 1980 in 9-15; hour in
    // bits 11-15, minutes in 5-10, seconds stored halved in 0-4.
    std::snprintf(text, sizeof text, "%ld Byte  %d.%d.%d  %d:%02d:%02d", static_cast<long>(size),
                  date & 0x1F, (date >> 5) & 0x0F, (date >> 9) + 1980, time >> 11,
                  (time >> 5) & 0x3F, (time & 0x1F) * 2);
    return text;
}

std::string JoinDosPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.empty() || path.back() != '\\') path += '\\';
    path += name;
    return path;
}

std::string FileNamePart(std::string_view path) {
    // Cuts after the last backslash or colon, so "C:FILE" gives "FILE".
    const std::size_t cut = path.find_last_of("\\:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string ParentPart(std::string_view path) {
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Keeps the last `count` components with their leading backslashes, e.g. "A:\SRC\SUB\X" with 2
// gives "\SUB\X"; 0 gives an empty string, and a count beyond the backslashes keeps everything
// from the first backslash.
std::string LastComponents(std::string_view path, unsigned count) {
    std::size_t start = path.size();
    for (unsigned i = 0; i < count; ++i) {
        if (start == 0) break;
        const std::size_t slash = path.find_last_of('\\', start - 1);
        if (slash == std::string_view::npos) break;
        start = slash;
    }
    if (start == path.size()) return std::string();
    return std::string(path.substr(start));
}

std::string WithoutTrailingBackslash(std::string_view directory) {
    std::string text(directory);
    while (!text.empty() && text.back() == '\\') text.pop_back();
    return text;
}

}  // namespace installer::engine
