// DOS path texts: splitting, names in DOS form, wildcard patterns and full paths. Paths are
// ANSI bytes; '\' and '/' both separate directories, as DOS accepts. Names in DOS form are in
// capitals with at most 8 characters before and 3 after the dot; longer names are cut, as DOS
// cuts them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The parts of a path as the C library's splitter gives them: drive "C:", directory with its
// trailing backslash "\\SUB\\", name "FILE", extension with its dot ".TXT". Missing parts are
// empty; the texts are kept as written.
struct PathParts {
    std::string drive;
    std::string dir;
    std::string name;
    std::string ext;
};
PathParts SplitPath(std::string_view path);
// Joins parts back into a path; a backslash is put between directory and name when missing.
std::string MakePath(const PathParts& parts);

// A name in DOS form, or nothing when DOS cannot hold it (empty, a forbidden character, a blank,
// more than one dot). '*' and '?' pass only with `allowWildcards`. "." and ".." are not names.
std::optional<std::string> NormalizeName(std::string_view name, bool allowWildcards = false);

// DOS wildcard matching of a name in DOS form: '?' matches one character or none at the end of
// the name or extension, '*' the rest of the name or the extension; "*.*" matches every name,
// also one without a dot. Letters match without regard to case.
bool MatchPattern(std::string_view pattern, std::string_view name);

// A path made absolute with the current drive and directory, ".." and "." taken out (".." stops
// at the drive's root) and every name in DOS form.
struct FullPath {
    char drive = 0;  // capital letter
    std::vector<std::string> names;

    // "C:\\SUB\\FILE.TXT"; the root is "C:\\".
    std::string Text() const;
    // The directory that holds the last name ("C:\\SUB"; the root for a name in the root).
    FullPath Parent() const;
};
// Parses `path`. With `wildcardLast`, the last name may hold '*' and '?'. A drive letter the
// machine does not have, a bad name or an empty path give nothing and set the last error.
std::optional<FullPath> ParseFullPath(std::string_view path, bool wildcardLast = false);

}  // namespace dos
