// The values of a group entry's program item: plain functions of the script's elements, the
// target directory and the Windows folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace installer::progman {

// The buffers of the values (characters, without the terminating zero).
inline constexpr std::size_t kCommandLineMax = 99;
inline constexpr std::size_t kIconFileMax = 79;
inline constexpr std::size_t kWorkingDirectoryMax = 65;

// The working directory of an entry from its WorkingDir element, by the first rule that fits:
// absent -> empty; a dot first -> the target's subdirectory named from the third character on
// (a dot alone: the target directory); "WIN" / "SYS" in double quotes (any case) -> the Windows /
// system directory; another text in double quotes -> the target directory; else unchanged.
std::string WorkingDirectoryFor(const std::optional<std::string>& element, std::string_view target,
                                std::string_view windows, std::string_view system);

// The icon index of an entry when it has an icon: its IcoPos element is present, its decimal
// value (a sign and digits, as a 16-bit number) is 0 or more, and IcoPath is not empty.
std::optional<int> IconIndexFor(const std::optional<std::string>& icoPos, std::string_view icoPath);

}  // namespace installer::progman
