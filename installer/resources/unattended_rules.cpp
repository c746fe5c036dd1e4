#include "installer/resources/unattended_rules.h"

#include "installer/resources/string_texts.h"
#include "installer/state/ids.h"

namespace installer::resources {

namespace {

// A rule that puts the next disk in and presses OK at the box whose text holds `prompt` up to
// its first placeholder (the disk number).
std::string DiskRule(const std::string& prompt) {
    return "[Message " + prompt.substr(0, prompt.find('%')) + "]\nInsert=next\nPress=OK\n";
}

}  // namespace

std::string UnattendedAnswerRules() {
    for (const StringText& text : InstallerStringTexts()) {
        if (text.id == kStrInsertDisk) return DiskRule(text.german) + DiskRule(text.english);
    }
    return {};
}

std::map<int, std::string> ExitStatusMeanings() {
    return {{0, "installed"},
            {1, "a fatal error, or something was not installed"},
            {2, "the run could not go on (an unanswered question, wrong options)"},
            {3, "the user left before the installation started"},
            {4, "the installation was not completed"}};
}

}  // namespace installer::resources
