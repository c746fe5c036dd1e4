/*
 * Splits the value by walking it with find and filling a list pre-sized to `count` optional
 * entries.
 */
#include "common/profile/script_list.h"

namespace profile {

ScriptList SplitScriptList(std::string_view value, int count) {
    ScriptList list;
    if (count <= 0) return list;
    list.resize(static_cast<std::size_t>(count));
    std::size_t position = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t comma = value.find(',', position);
        // No comma remains: the rest goes to entry i and the entries after it stay absent. For
        // example, "a,b" with count 4 gives "a", "b", absent, absent.
        if (comma == std::string_view::npos) {
            list[static_cast<std::size_t>(i)] = std::string(value.substr(position));
            break;
        }
        list[static_cast<std::size_t>(i)] = std::string(value.substr(position, comma - position));
        position = comma + 1;
    }
    return list;
}

}  // namespace profile
