// Values of a setup script read and set in its text, as the profile functions see them, with
// every other line (comments, blank lines, other keys, line ends) kept as the author wrote it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mkdisks {

// The value of `key` in the first section named `section` (both without regard to case), as
// GetPrivateProfileString gives it: the text after '=' without the blanks around it.
std::optional<std::string> ProfileValue(std::string_view text, std::string_view section,
                                        std::string_view key);

struct ProfileSetting {
    std::string section;
    std::string key;
    std::string value;
};

// `text` with each setting's value in place: the key's first line in its section gets the new
// value; a missing key is added after the section's last line; a missing section is added at
// the end. Lines end as the text's first line does (CR LF or LF).
std::string SetProfileValues(std::string text, const std::vector<ProfileSetting>& settings);

}  // namespace mkdisks
