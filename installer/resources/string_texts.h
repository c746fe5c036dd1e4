// The installer's string table as written: German texts at ids 1 to 41, English ones at the same
// id plus 100. The texts are UTF-8 here and become Windows-1252 when the table is built.
#pragma once

#include <span>

namespace installer::resources {

struct StringText {
    unsigned id;          // the German id; the English text has id + 100
    const char* german;   // UTF-8
    const char* english;  // UTF-8
};

// Every text of the table, by German id.
std::span<const StringText> InstallerStringTexts();

inline constexpr unsigned kEnglishOffset = 100;

}  // namespace installer::resources
