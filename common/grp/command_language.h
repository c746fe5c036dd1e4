// The Program Manager's command language, as DDE execute blocks carry it: each command in square
// brackets, its arguments in parentheses, several commands one after the other:
//   [CreateGroup(Tools)][AddItem(C:\TOOLS\EDIT.EXE,"Editor, big",,,0,0,C:\TOOLS)]
// Commas separate the arguments, double quotes protect commas, brackets and parentheses (and are
// taken away), empty arguments are allowed, and blanks around an argument are not part of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result/result.h"

namespace grp {

struct Command {
    std::string name;
    std::vector<std::string> arguments;  // none for [Name] and [Name()]

    bool operator==(const Command&) const = default;
};

// The commands of `text`, or the reason the text is not a sequence of well-formed commands
// (then none of them is to be carried out).
result::Result<std::vector<Command>> ParseCommands(std::string_view text);

// The commands our programs send, in the formats of the Program Manager: "[CreateGroup(%s)]",
// "[AddItem(%s,%s,%s,%d,%d,%d,%s)]" with an icon file and index, "[AddItem(%s,%s,,,%d,%d,%s)]"
// without, and "[ShowGroup(%s,%d)]". A text goes in as it is, or in double quotes where it would
// otherwise not come back whole (a comma, a bracket, an unpaired parenthesis, blanks at an end):
// a group "Tools, Util" is one group, not the group "Tools" with the file "Util".
std::string CreateGroupCommand(std::string_view group);
struct ItemIcon {
    std::string_view file;
    int index = 0;
};
std::string AddItemCommand(std::string_view commandLine, std::string_view title,
                           std::optional<ItemIcon> icon, int x, int y,
                           std::string_view workingDirectory);
std::string ShowGroupCommand(std::string_view group, int show);

}  // namespace grp
