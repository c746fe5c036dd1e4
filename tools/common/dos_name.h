// DOS file names: the 8.3 form that FAT directories, LHA for DOS and the installer's disks
// take. Names are checked as the user typed them, letters of either case.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// Empty when `name` (one path component) is a valid DOS 8.3 name; otherwise why it is not.
std::string DosNameProblem(std::string_view name);
inline bool IsDosName(std::string_view name) {
    return DosNameProblem(name).empty();
}

// The name in capitals, as DOS stores it.
std::string DosUpper(std::string_view name);

}  // namespace tools
