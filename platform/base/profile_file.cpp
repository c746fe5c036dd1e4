/*
 * Holds an INI-style profile as raw lines, each with its own ending, and answers queries by
 * reparsing lines with ParseLine instead of keeping a parsed model. Load reads the host file
 * through ReadHostText and hands the bytes to Parse. SectionHeaders and SectionEnd locate each
 * part of a section, and Get, Entries, Set and the removals walk those parts. Edits change, insert
 * or erase whole lines only, so Text reproduces every untouched line byte for byte.
 */
#include "platform/base/profile_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/base/codepage.h"

namespace profile {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// Empty lines and lines starting with ';' are kOther. A header's name runs to the first ']' (or to
// the line's end if there is none) and is then trimmed: "[ Boot ] x" gives "Boot".
ProfileFile::Parsed ProfileFile::ParseLine(std::string_view text) {
    Parsed parsed;
    const std::string_view body = Trim(text);
    if (body.empty() || body.front() == ';') return parsed;
    if (body.front() == '[') {
        std::string_view name = body.substr(1);
        const auto close = name.find(']');
        if (close != std::string_view::npos) name = name.substr(0, close);
        parsed.kind = Kind::kSection;
        parsed.name = std::string(Trim(name));
        return parsed;
    }
    // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c"; a line with no '=' or
    // with an empty key carries no entry.
    const auto equals = body.find('=');
    if (equals == std::string_view::npos) return parsed;
    const std::string_view key = Trim(body.substr(0, equals));
    if (key.empty()) return parsed;
    parsed.kind = Kind::kEntry;
    parsed.name = std::string(key);
    parsed.value = std::string(Trim(body.substr(equals + 1)));
    return parsed;
}

ProfileFile ProfileFile::Parse(std::string_view text) {
    ProfileFile file;
    file.exists_ = true;
    // Splits on '\n' and moves one trailing '\r' into the ending, so "a\r\nb" gives {"a", "\r\n"}
    // and {"b", ""}. A final '\n' adds no empty line, and an empty text gives no lines. exists_ is
    // set even for text not read from a file.
    while (!text.empty()) {
        const auto newline = text.find('\n');
        Line line;
        std::string_view body = text.substr(0, newline);
        if (newline == std::string_view::npos) {
            text = {};
        } else {
            text.remove_prefix(newline + 1);
            line.ending = "\n";
        }
        if (!body.empty() && body.back() == '\r') {
            body.remove_suffix(1);
            line.ending.insert(0, "\r");
        }
        line.text = std::string(body);
        file.lines_.push_back(std::move(line));
    }
    return file;
}

result::Result<std::string> ReadHostText(const std::filesystem::path& hostPath) {
    // A stream would throw on a folder (its read fails inside the buffer); plain reads report.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(hostPath.c_str(), "rb"),
                                                             std::fclose);
    // ENOENT gives an empty reason, which callers read as a missing file; any other failure
    // carries the strerror text.
    if (!in) return result::Error(errno != ENOENT ? std::strerror(errno) : "");
    std::string text;
    char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in.get())) > 0) text.append(block, got);
    // fread returns 0 both at end of file and on error, so ferror tells them apart.
    if (std::ferror(in.get()) != 0) return result::Error(std::strerror(errno));
    return text;
}

ProfileFile ProfileFile::Load(const std::filesystem::path& hostPath) {
    auto text = ReadHostText(hostPath);
    // A failed read leaves no lines and exists_ false; readError_ is empty for a missing file.
    if (!text) {
        ProfileFile unread;
        unread.readError_ = std::move(text).error();
        return unread;
    }
    return Parse(*text);
}

std::vector<std::size_t> ProfileFile::SectionHeaders(std::string_view section) const {
    std::vector<std::size_t> headers;
    // Trimmed to match the trimmed names ParseLine returns; the returned indices hold only until
    // lines_ changes.
    const std::string_view wanted = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Parsed parsed = ParseLine(lines_[i].text);
        if (parsed.kind == Kind::kSection && codepage::AnsiEqualNoCase(parsed.name, wanted))
            headers.push_back(i);
    }
    return headers;
}

std::size_t ProfileFile::SectionEnd(std::size_t header) const {
    // Stops at the next header of any name or at the end of the lines; with no line after the
    // header, the range header + 1 to end is empty.
    std::size_t i = header + 1;
    while (i < lines_.size() && ParseLine(lines_[i].text).kind != Kind::kSection) ++i;
    return i;
}

std::optional<std::string> ProfileFile::Get(std::string_view section, std::string_view key) const {
    const std::string_view wanted = Trim(key);
    // Parts are searched in file order and the first match returns, so a key in an earlier part
    // hides its later duplicates.
    for (const std::size_t header : SectionHeaders(section)) {
        const std::size_t end = SectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i) {
            Parsed parsed = ParseLine(lines_[i].text);
            if (parsed.kind == Kind::kEntry && codepage::AnsiEqualNoCase(parsed.name, wanted))
                return std::move(parsed.value);
        }
    }
    return std::nullopt;
}

bool ProfileFile::HasSection(std::string_view section) const {
    return !SectionHeaders(section).empty();
}

std::vector<std::string> ProfileFile::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        Parsed parsed = ParseLine(line.text);
        if (parsed.kind != Kind::kSection) continue;
        // The first spelling kept wins; later occurrences that differ only in case are skipped.
        bool known = false;
        for (const std::string& name : names)
            known = known || codepage::AnsiEqualNoCase(name, parsed.name);
        if (!known) names.push_back(std::move(parsed.name));
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> ProfileFile::Entries(
    std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::size_t header : SectionHeaders(section)) {
        const std::size_t end = SectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i) {
            Parsed parsed = ParseLine(lines_[i].text);
            if (parsed.kind == Kind::kEntry)
                entries.emplace_back(std::move(parsed.name), std::move(parsed.value));
        }
    }
    return entries;
}

std::vector<std::string> ProfileFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    for (auto& [key, value] : Entries(section)) {
        bool known = false;
        for (const std::string& k : keys) known = known || codepage::AnsiEqualNoCase(k, key);
        if (!known) keys.push_back(std::move(key));
    }
    return keys;
}

// New lines reuse the file's first ending, so an LF file stays LF; a file with no line break at
// all gets CR LF.
std::string ProfileFile::NewLineEnding() const {
    for (const Line& line : lines_)
        if (!line.ending.empty()) return line.ending;
    return "\r\n";
}

bool ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view name = Trim(section);
    const std::string_view wanted = Trim(key);
    // Refuses anything that would not read back as this entry: a '=' in the key would split
    // earlier, a key starting with '[' or ';' would read as a header or a comment, and ']' in the
    // section name would cut it short. The value may hold '='.
    if (name.empty() || wanted.empty() || HasLineBreak(name) || HasLineBreak(wanted) ||
        HasLineBreak(value) || wanted.find('=') != std::string_view::npos ||
        wanted.front() == '[' || wanted.front() == ';' || name.find(']') != std::string_view::npos)
        return false;
    const std::string_view newValue = Trim(value);
    const std::vector<std::size_t> headers = SectionHeaders(name);
    for (const std::size_t header : headers) {
        const std::size_t end = SectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i) {
            const Parsed parsed = ParseLine(lines_[i].text);
            if (parsed.kind != Kind::kEntry || !codepage::AnsiEqualNoCase(parsed.name, wanted))
                continue;
            std::string& text = lines_[i].text;
            // Keeps the raw text up to the first '=' minus trailing blanks, so "  Path = old"
            // becomes "  Path=new" with its indentation and spelling intact.
            std::string_view prefix = std::string_view(text).substr(0, text.find('='));
            while (!prefix.empty() && IsBlank(prefix.back())) prefix.remove_suffix(1);
            text = std::string(prefix) + "=" + std::string(newValue);
            return true;
        }
    }
    const std::string ending = NewLineEnding();
    const std::string entry = std::string(wanted) + "=" + std::string(newValue);
    auto insertAfter = [&](std::size_t index, std::string text) {
        Line line{std::move(text), ending};
        // If the line at `index` is the last one and lacks an ending, it takes the ending and the
        // new line becomes the last line without one, so a missing final line break stays missing.
        if (lines_[index].ending.empty()) {
            lines_[index].ending = ending;
            line.ending.clear();
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(line));
    };
    // A new key goes after the last entry of the first part, or right after its header when the
    // part has no entries, leaving the part's trailing comments and blank lines below it.
    if (!headers.empty()) {
        const std::size_t header = headers.front();
        std::size_t last = header;
        const std::size_t end = SectionEnd(header);
        for (std::size_t i = header + 1; i < end; ++i)
            if (ParseLine(lines_[i].text).kind == Kind::kEntry) last = i;
        insertAfter(last, entry);
        return true;
    }
    if (lines_.empty()) {
        lines_.push_back(Line{"[" + std::string(name) + "]", ending});
        lines_.push_back(Line{entry, ending});
        return true;
    }
    // Otherwise a blank line is added after non-blank last text, followed by the header and the
    // entry. For "[A]\nx=1", Set("B", "y", "2") gives "[A]\nx=1\n\n[B]\ny=2".
    if (!Trim(lines_.back().text).empty()) insertAfter(lines_.size() - 1, "");
    insertAfter(lines_.size() - 1, "[" + std::string(name) + "]");
    insertAfter(lines_.size() - 1, entry);
    return true;
}

bool ProfileFile::RemoveKey(std::string_view section, std::string_view key) {
    const std::string_view wanted = Trim(key);
    bool removed = false;
    const std::vector<std::size_t> headers = SectionHeaders(section);
    // From the last part backwards, so that earlier indices stay valid.
    for (auto h = headers.rbegin(); h != headers.rend(); ++h) {
        const std::size_t end = SectionEnd(*h);
        // Each part is also walked from its end down to header + 1, so an erase never shifts an
        // unvisited index; every matching entry is removed.
        for (std::size_t i = end; i-- > *h + 1;) {
            const Parsed parsed = ParseLine(lines_[i].text);
            if (parsed.kind == Kind::kEntry && codepage::AnsiEqualNoCase(parsed.name, wanted)) {
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return removed;
}

bool ProfileFile::RemoveSection(std::string_view section) {
    const std::vector<std::size_t> headers = SectionHeaders(section);
    for (auto h = headers.rbegin(); h != headers.rend(); ++h) {
        const std::size_t end = SectionEnd(*h);
        // Each part is erased from its header to SectionEnd, recomputed after later parts are
        // gone; lines before the first header stay.
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*h),
                     lines_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return !headers.empty();
}

std::string ProfileFile::Text() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + line.ending;
    return text;
}

}  // namespace profile
