// How PLOVER builds the values of each item from PLOVER.INI and its command line, and the
// command block it hands the Program Manager for it: plain functions of plain inputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plover {

// The marker in a WorkingDir element that stands for the command-line directory.
inline constexpr char kMarker[] = "QUILLET20DIR";

// The buffers of the values (characters, without the terminating zero).
inline constexpr std::size_t kCommandLineMax = 79;
inline constexpr std::size_t kTitleMax = 99;
inline constexpr std::size_t kWorkingDirectoryMax = 65;

// Element k (from 0) of a comma-separated list: elements end at a comma or at the end of the
// text; a list that is used up gives empty elements.
std::string ListElement(std::string_view list, int k);

// The command-line directory: the whole command line with a backslash appended when it does
// not end with one ("" gives "\").
std::string CommandLineDirectory(std::string_view commandLine);

struct EntryValues {
    std::string commandLine;
    std::string title;
    std::string workingDirectory;
    int x = 0;
};

struct Entry {
    EntryValues values;
    bool passedOver = false;         // a value did not fit and the entry would be wrong
    std::vector<std::string> notes;  // what was cut or why the entry is passed over
};

// The values of entry k: command line from PLOVER's directory (ending with a backslash) and the
// GruppenDateien element, title from the Namen element, working directory by the marker rule,
// x = (k + 1) x 3 icon widths; an empty value becomes ".". A title longer than its buffer is cut;
// a command line or working directory that does not fit passes the entry over.
Entry BuildEntry(int k, std::string_view ploverDirectory, std::string_view commandLineDirectory,
                 std::string_view files, std::string_view names, std::string_view workingDirs,
                 int iconWidth);

// The block for one entry: CreateGroup, AddItem in the form without icon, ShowGroup.
std::string CommandBlock(std::string_view groupName, const EntryValues& values);

}  // namespace plover
