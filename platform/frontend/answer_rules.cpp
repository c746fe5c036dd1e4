/*
 * Turns a profile-format rules file into AnswerRules and looks rules up. FromProfile walks the
 * sections in order. A "Dialog " section becomes a DialogRule and a "Message " section a
 * MessageRule. Any other section, an unknown key, a bad menu id or a missing Press list throws,
 * with `origin` at the front of the message. Lists are split at commas and upper-cased, and texts
 * are converted to ANSI so they compare with window texts.
 */
#include "platform/frontend/answer_rules.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/base/codepage.h"
#include "platform/base/profile_file.h"

namespace frontend {

namespace {

// Template names, keys and control classes are compared without regard to case.
std::string Upper(std::string_view s) {
    return codepage::AnsiUpper(s);
}

// The cast to unsigned char keeps std::isspace defined for high bytes.
std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// Rules files are written on the host in UTF-8; one that is not valid UTF-8 is taken as ANSI.
std::string ToAnsi(std::string_view text) {
    std::string ansi;
    // When the exact conversion fails for any reason, the bytes are kept as they are.
    if (codepage::Utf8ToAnsiExact(text, ansi)) return ansi;
    return std::string(text);
}

// Splits at commas, trims and upper-cases each piece, and drops empty ones: "ok, ,cancel," gives
// OK and CANCEL. The loop condition admits the empty piece after a final comma, and the break ends
// the loop once no comma is left.
std::vector<std::string> SplitList(std::string_view value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= value.size()) {
        const std::size_t comma = value.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? value.size() : comma;
        const std::string item = Trim(value.substr(start, end - start));
        if (!item.empty()) items.push_back(Upper(item));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return items;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    // Only the first prefix.size() bytes are compared, so "DIALOG X" matches "Dialog ".
    return s.size() >= prefix.size() && Upper(s.substr(0, prefix.size())) == Upper(prefix);
}

[[noreturn]] void Fail(std::string_view origin, const std::string& what) {
    throw std::runtime_error(std::string(origin) + ": " + what);
}

AnswerRules FromProfile(const profile::ProfileFile& file, std::string_view origin) {
    AnswerRules rules;
    for (const std::string& section : file.SectionNames()) {
        const auto entries = file.Entries(section);
        if (StartsWithNoCase(section, "Dialog ")) {
            DialogRule rule;
            // 7 is the length of "Dialog ".
            rule.templateName = Trim(section.substr(7));
            for (const auto& [key, value] : entries) {
                if (Upper(key) == "PRESS") {
                    // A later Press= list replaces an earlier one in the same rule.
                    rule.presses = SplitList(value);
                } else if (Upper(key) == "MENU") {
                    for (const std::string& item : SplitList(value)) {
                        // Only up to five digits pass, so std::stoul neither throws nor overflows,
                        // and the value must fit 16 bits: "65535" passes, "70000" fails. Empty
                        // items never get here, since SplitList drops them.
                        if (item.size() > 5 ||
                            !std::all_of(item.begin(), item.end(),
                                         [](char c) {
                                             return std::isdigit(static_cast<unsigned char>(c));
                                         }) ||
                            std::stoul(item) > 0xFFFF)
                            Fail(origin,
                                 "[" + section + "]: Menu=" + item + ": not a menu command id");
                        rule.menus.push_back(static_cast<unsigned>(std::stoul(item)));
                    }
                } else if (StartsWithNoCase(key, "Set") && key.size() > 3 &&
                           std::all_of(key.begin() + 3, key.end(), [](char c) {
                               return std::isdigit(static_cast<unsigned char>(c));
                           })) {
                    rule.texts[std::stoi(key.substr(3))] = ToAnsi(value);
                } else {
                    Fail(origin, "[" + section + "]: unknown key \"" + key + "\"");
                }
            }
            if (rule.presses.empty() && rule.menus.empty())
                Fail(origin, "[" + section + "]: no Press= or Menu= list");
            rules.dialogs.push_back(std::move(rule));
        } else if (StartsWithNoCase(section, "Message ")) {
            MessageRule rule;
            // 8 is the length of "Message ". The rest, without further trimming, is the text
            // searched for in message boxes.
            rule.text = ToAnsi(section.substr(8));
            for (const auto& [key, value] : entries) {
                if (Upper(key) == "PRESS") {
                    rule.presses = SplitList(value);
                } else if (Upper(key) == "INSERT") {
                    // The value is trimmed and compared without regard to case, so " Next "
                    // passes.
                    if (Upper(Trim(value)) != "NEXT")
                        Fail(origin, "[" + section + "]: Insert= takes only \"next\"");
                    rule.insertNextDisk = true;
                } else {
                    Fail(origin, "[" + section + "]: unknown key \"" + key + "\"");
                }
            }
            if (rule.presses.empty()) Fail(origin, "[" + section + "]: no Press= list");
            // SplitList has already upper-cased the presses, so the case written in the file does
            // not matter here.
            for (const std::string& p : rule.presses)
                if (p != "OK" && p != "CANCEL" && p != "YES" && p != "NO" && p != "ABORT" &&
                    p != "RETRY" && p != "IGNORE")
                    Fail(origin, "[" + section + "]: unknown button \"" + p + "\"");
            rules.messages.push_back(std::move(rule));
        } else {
            Fail(origin,
                 "unknown section [" + section + "] (expected [Dialog NAME] or [Message TEXT])");
        }
    }
    return rules;
}

}  // namespace

// Searches in file order without regard to case, and the first rule with the name wins.
const DialogRule* AnswerRules::FindDialog(std::string_view templateName) const {
    const std::string name = Upper(templateName);
    for (const DialogRule& d : dialogs)
        if (Upper(d.templateName) == name) return &d;
    return nullptr;
}

// A rule matches when its text appears anywhere in the message, with case counting, and the first
// in file order wins.
const MessageRule* AnswerRules::FindMessage(std::string_view text) const {
    for (const MessageRule& m : messages)
        if (text.find(m.text) != std::string_view::npos) return &m;
    return nullptr;
}

AnswerRules LoadAnswerRules(const std::filesystem::path& hostPath) {
    // A folder opens like a file and reads as nothing; it must not pass for a file of no rules.
    const auto text = profile::ReadHostText(hostPath);
    if (!text)
        throw std::runtime_error(hostPath.string() + ": cannot read the answers file" +
                                 (text.error().empty() ? "" : ": " + text.error()));
    return ParseAnswerRules(*text, hostPath.string());
}

AnswerRules ParseAnswerRules(std::string_view text, std::string_view origin) {
    return FromProfile(profile::ProfileFile::Parse(text), origin);
}

}  // namespace frontend
