// Plain computations on DOS paths and file facts that the run shows or builds: the shortening of
// long paths for display, the description of a file in the overwrite question, and the joining
// and splitting of paths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace installer::engine {

// The width every caller shortens to.
inline constexpr int kDisplayPathWidth = 40;
// The longest DOS path the installer builds; longer ones are refused.
inline constexpr std::size_t kDosPathMax = 79;

// Shortens `path` for display: leading directories are dropped until drive, the rest of the
// directory, name and extension are shorter than `width`, and "\..." marks the place. The marker
// is not counted. A path shorter than `width` stays as it is; when no directory is left to drop
// the loop stops there.
std::string ShortenPath(std::string_view path, int width);

// "%ld Byte  %d.%d.%d  %d:%02d:%02d" from the size and the DOS time and date words.
std::string FileDescription(std::int32_t size, std::uint16_t time, std::uint16_t date);

// `directory`, a backslash and `name`; a directory that ends in a backslash (a root such as C:\)
// gets no second one.
std::string JoinDosPath(std::string_view directory, std::string_view name);
// The name and extension of a path (what follows its last backslash or colon).
std::string FileNamePart(std::string_view path);
// The path without its last backslash and what follows it ("" when it has none).
std::string ParentPart(std::string_view path);
// The last `count` components of `path`, each with its leading backslash ("A:\SUB\X.DAT" with 2
// gives "\SUB\X.DAT"); the whole path after its drive when it has fewer.
std::string LastComponents(std::string_view path, unsigned count);
// `directory` without a trailing backslash ("C:\" gives "C:").
std::string WithoutTrailingBackslash(std::string_view directory);

}  // namespace installer::engine
