// The test that keeps a member's output inside the destination directory.
#pragma once

#include <string>
#include <string_view>

namespace lha {

// False for a name that would leave the directory it is joined to, with either separator: an
// absolute path, a drive letter or any colon, a ".." component; also for an empty name.
bool IsConfinedMemberName(std::string_view name);

// The name without what would root it elsewhere: a drive ("C:") and the separators that begin
// it, as often as they come ("C:\\DIR\\F.TXT" -> "DIR\\F.TXT", "/usr/f" -> "usr/f"). ".."
// components stay, for IsConfinedMemberName to refuse.
std::string WithoutRootPrefix(std::string_view name);

}  // namespace lha
