// The test that keeps a member's output inside the destination directory.
#pragma once

#include <string_view>

namespace archive {

// False for a name that would leave the directory it is joined to, with either separator: an
// absolute path, a drive letter or any colon, a ".." component; also for an empty name.
bool IsConfinedMemberName(std::string_view name);

}  // namespace archive
