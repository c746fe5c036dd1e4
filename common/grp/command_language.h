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

namespace grp {

struct Command {
    std::string name;
    std::vector<std::string> arguments;  // none for [Name] and [Name()]

    bool operator==(const Command&) const = default;
};

// The commands of `text`; nothing and the reason in `error` when the text is not a sequence of
// well-formed commands (then none of them is to be carried out).
std::optional<std::vector<Command>> ParseCommands(std::string_view text, std::string& error);

}  // namespace grp
