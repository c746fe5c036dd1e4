// A profile file (Windows INI format) held in memory line by line, so that a change rewrites only
// the line it concerns and everything else (comments, order, blank lines, line endings) is
// written back exactly as it was read.
//
// Reading rules: a section starts at a line whose first non-blank character is '['; its name is
// the text up to ']' with blanks around it removed. An entry is a line with '=' inside a section;
// key and value are the texts before and after the first '=', blanks (spaces and tabs) around
// them removed. Quotes are part of the value. Lines starting with ';' are comments; other lines
// (and everything before the first section) are kept but carry no entry. Section and key names
// are matched without regard to case (Windows-1252 letters). When a section name occurs more than
// once, its parts count as one section in file order; the first entry of a key counts.
// CR LF and LF line endings read alike. Texts are bytes (Windows-1252); nothing is converted.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result/result.h"

namespace profile {

class ProfileFile {
  public:
    // Parses profile text. A missing or unreadable file gives an empty profile (see Exists());
    // for one that is there but cannot be read (a folder, no permission, a read error),
    // ReadError() says why.
    static ProfileFile Load(const std::filesystem::path& hostPath);
    static ProfileFile Parse(std::string_view text);

    // True when Load found the file and read it.
    bool Exists() const { return exists_; }
    // The system's reason when Load found something it could not read; empty otherwise.
    const std::string& ReadError() const { return readError_; }

    // The value of `key` in `section`, or nothing when either is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Section names in file order, each once, spelt as at their first occurrence.
    std::vector<std::string> SectionNames() const;
    // The entries of a section in file order (keys spelt as in the file).
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
    // Keys of a section in file order, each once.
    std::vector<std::string> Keys(std::string_view section) const;

    // Sets `key` in `section` to `value`: replaces the first entry of the key in place (keeping
    // the key's spelling and indentation), or adds the entry after the last entry of the section,
    // or adds the section at the end of the file. Returns false for an empty section or key name
    // or a text with a line break, which cannot be written as one entry.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every entry of `key` in `section`; true when one was there.
    bool RemoveKey(std::string_view section, std::string_view key);
    // Removes the section with its header and all its lines; true when it was there.
    bool RemoveSection(std::string_view section);

    // The whole text as it would be saved. (Saving is the machine's: a profile file is always
    // written beside the old one and put in its place whole, never cut in place.)
    std::string Text() const;

  private:
    struct Line {
        std::string text;    // without line ending
        std::string ending;  // "\r\n", "\n" or "" (last line without one)
    };
    enum class Kind { kOther, kSection, kEntry };
    struct Parsed {
        Kind kind = Kind::kOther;
        std::string name;   // section name or key
        std::string value;  // entry value
    };

    static Parsed ParseLine(std::string_view text);
    // Indices of the section header lines named `section`.
    std::vector<std::size_t> SectionHeaders(std::string_view section) const;
    // The index one past the last line of the section that starts at `header`.
    std::size_t SectionEnd(std::size_t header) const;
    std::string NewLineEnding() const;

    std::vector<Line> lines_;
    bool exists_ = false;
    std::string readError_;
};

// The whole text of a host file, or the system's reason it cannot be read (empty when there is
// no such file). Never throws on a file that is a folder.
result::Result<std::string> ReadHostText(const std::filesystem::path& hostPath);

}  // namespace profile
