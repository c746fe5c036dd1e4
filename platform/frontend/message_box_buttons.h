// The names of message boxes' buttons in answers and transcripts ("OK", "YES", ...) and their
// command ids.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

// 0 for a name that is no button's.
int MessageBoxButtonId(std::string_view name);
// Empty for an id that is no button's.
std::string MessageBoxButtonName(int id);

}  // namespace frontend
