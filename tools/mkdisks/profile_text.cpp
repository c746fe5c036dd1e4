/*
 * Reads and rewrites INI-style script text line by line. SplitLines cuts the text into lines and
 * picks the line end to write back, SectionOf and KeyOf recognise headers and key lines, and
 * SameText compares names without regard to ASCII case. ProfileValue scans for the section and
 * returns the matching key's trimmed value. SetProfileValues applies the settings one after
 * another to a single line list, so a later setting sees lines an earlier one changed or added,
 * and then joins the lines again.
 */
#include "tools/mkdisks/profile_text.h"

#include <algorithm>

namespace mkdisks {

namespace {

// Blanks and tabs are dropped at both ends, but a carriage return only at the end, so a CR left by
// a split at LF goes here too.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto up = [](char c) {
                   // Only ASCII a to z are raised, by subtracting 32; every other byte, letters
                   // outside ASCII included, must match exactly.
                   return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
               };
               return up(x) == up(y);
           });
}

// One line of the text, without its line end.
struct Line {
    std::string text;
    bool hasEnd = true;
};

// Cuts at each LF; a last piece without LF gets hasEnd false, and text ending in LF adds no empty
// line. Example: "a\r\nb" gives "a" (with end) and "b" (without), lineEnd CR LF; text with no LF
// keeps the CR LF default.
std::vector<Line> SplitLines(const std::string& text, std::string& lineEnd) {
    std::vector<Line> lines;
    std::size_t at = 0;
    lineEnd = "\r\n";
    bool first = true;
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        const bool cr = !line.empty() && line.back() == '\r';
        if (first && nl != std::string::npos) lineEnd = cr ? "\r\n" : "\n";
        first = false;
        if (cr) line.pop_back();
        lines.push_back({line, nl != std::string::npos});
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    return lines;
}

// The section a line opens, if it does.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the first ']' is ignored: "[ Allgemein ] ; x" gives "Allgemein".
    return Trim(line.substr(1, close - 1));
}

std::optional<std::string_view> KeyOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    // Trim cannot be empty here since the line holds '='; a line starting with ';' is a comment
    // even when it holds '='.
    if (eq == std::string_view::npos || Trim(line).front() == ';') return std::nullopt;
    return Trim(line.substr(0, eq));
}

}  // namespace

std::optional<std::string> ProfileValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    std::string lineEnd;
    bool inSection = false;
    bool seenSection = false;
    for (const Line& line : SplitLines(std::string(text), lineEnd)) {
        if (const auto name = SectionOf(line.text)) {
            // A header met while inside the matching section ends the search there.
            if (seenSection && inSection) break;  // only the first such section counts
            inSection = SameText(*name, section);
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection) continue;
        const auto k = KeyOf(line.text);
        if (k && SameText(*k, key)) {
            // The value is everything after the first '=', trimmed: " Bitmap = logo.bmp " gives
            // "logo.bmp"; an empty value gives an empty string, not nullopt.
            return std::string(Trim(std::string_view(line.text).substr(line.text.find('=') + 1)));
        }
    }
    return std::nullopt;
}

std::string SetProfileValues(std::string text, const std::vector<ProfileSetting>& settings) {
    std::string lineEnd;
    std::vector<Line> lines = SplitLines(text, lineEnd);
    for (const ProfileSetting& s : settings) {
        std::optional<std::size_t> sectionStart;
        std::optional<std::size_t> lastInSection;
        bool done = false;
        bool inSection = false;
        for (std::size_t i = 0; i < lines.size() && !done; ++i) {
            if (const auto name = SectionOf(lines[i].text)) {
                if (sectionStart) break;
                inSection = SameText(*name, s.section);
                // lastInSection starts at the header, so a key for an empty section goes right
                // below it.
                if (inSection) sectionStart = lastInSection = i;
                continue;
            }
            if (!inSection) continue;
            // Only non-blank lines move the insertion point, so a new key lands before the blank
            // lines that close the section.
            if (!Trim(lines[i].text).empty()) lastInSection = i;
            const auto k = KeyOf(lines[i].text);
            if (k && SameText(*k, s.key)) {
                const std::size_t eq = lines[i].text.find('=');
                // The line up to and including '=' stays as written, key spelling and blanks
                // included; everything after it is replaced.
                lines[i].text = lines[i].text.substr(0, eq + 1) + s.value;
                done = true;
            }
        }
        if (done) continue;
        // Added lines then start on a line of their own even when the text did not end with a line
        // end.
        if (!lines.empty()) lines.back().hasEnd = true;
        if (lastInSection) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastInSection) + 1,
                         Line{s.key + "=" + s.value, true});
        } else {
            lines.push_back({"[" + s.section + "]", true});
            lines.push_back({s.key + "=" + s.value, true});
        }
    }
    std::string out;
    // Each line that had an end gets lineEnd, so all of them end as the first line did.
    for (const Line& line : lines) out += line.text + (line.hasEnd ? lineEnd : "");
    return out;
}

}  // namespace mkdisks
