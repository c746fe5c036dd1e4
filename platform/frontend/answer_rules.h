// The answers of a headless run, read from a rules file in profile format:
//
//   [Dialog INSTOPT]          a dialog by template name
//   Set105=C:\APP             text for control 105 when the dialog is shown (1/0 for check boxes)
//   Press=1,2                 the control pressed at each showing in turn, the last repeating
//   Menu=2222,1111            menu commands chosen first, one at each showing, before any Press
//
//   [Message Diskette]        a message box whose text contains "Diskette"
//   Insert=next               first put the next disk of the set into the floppy drive
//   Press=OK                  OK, CANCEL, YES, NO, ABORT, RETRY, IGNORE in turn
//
// The file is UTF-8 (or plain Windows-1252); texts are kept in Windows-1252 like the windows'.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct DialogRule {
    std::string templateName;
    std::map<int, std::string> texts;  // Set<id>=text
    std::vector<std::string> presses;  // control ids, or ENTER / ESCAPE
    std::vector<unsigned> menus;       // menu command ids, each chosen once, in turn
};

struct MessageRule {
    std::string text;  // matched as part of the message box's text
    std::vector<std::string> presses;
    bool insertNextDisk = false;
};

struct AnswerRules {
    std::vector<DialogRule> dialogs;
    std::vector<MessageRule> messages;  // in file order; the first that matches answers

    const DialogRule* FindDialog(std::string_view templateName) const;
    const MessageRule* FindMessage(std::string_view text) const;
};

// Reads the rules; throws std::runtime_error naming the file and the fault for a missing file,
// an unknown section kind or key, a menu command that is not a number, or a dialog rule with
// neither Press nor Menu (a message rule needs Press).
AnswerRules LoadAnswerRules(const std::filesystem::path& hostPath);
AnswerRules ParseAnswerRules(std::string_view text, std::string_view origin = "rules");

}  // namespace frontend
