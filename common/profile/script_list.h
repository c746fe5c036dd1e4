// The list syntax of the setup script: a value split at its commas. The installer reads its
// lists (the group's entries, the split archives) with it, and mkdisks reads the same lists
// when it checks a script against a product.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// An entry the value does not supply is absent, apart from an empty one.
using ScriptList = std::vector<std::optional<std::string>>;

// Splits `value` at its commas into at most `count` entries: entry i runs from the current
// position to the next comma (or the end of the value). Nothing is trimmed; items beyond
// `count` are ignored; entries the value does not supply stay absent. A count of 0 gives an
// empty list.
ScriptList SplitScriptList(std::string_view value, int count);

}  // namespace profile
