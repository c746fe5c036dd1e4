/*
 * Turns the script's comma-separated lists into the values of one Program Manager item and into
 * the DDE command text for it. BuildEntry takes the k-th element of the file, name and
 * working-directory lists and prefixes paths with PLOVER's directory or the command-line
 * directory. It places each item further right, fills empty values with a dot and checks lengths,
 * recording notes and whether the item is passed over. CommandBlock then wraps the values in
 * create-group, add-item and show-group commands.
 */
#include "groupmaker/plover_values.h"

#include "common/grp/command_language.h"
#include "platform/base/codepage.h"

namespace plover {

namespace {

std::string OrDot(std::string value) {
    return value.empty() ? std::string(".") : value;
}

}  // namespace

// Counts from 0. For "a,b,c", k=1 gives "b"; for "a,,c", k=1 gives an empty string, as does any k
// past the last element.
std::string ListElement(std::string_view list, int k) {
    std::size_t start = 0;
    for (int i = 0;; ++i) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? list.size() : comma;
        if (i == k) return std::string(list.substr(start, end - start));
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
}

std::string CommandLineDirectory(std::string_view commandLine) {
    std::string dir(commandLine);
    // Example: "" gives "\", "D:\Q" gives "D:\Q\", and "D:\Q\" stays unchanged, so a relative part
    // can be appended directly.
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

Entry BuildEntry(int k, std::string_view ploverDirectory, std::string_view commandLineDirectory,
                 std::string_view files, std::string_view names, std::string_view workingDirs,
                 int iconWidth) {
    Entry entry;
    EntryValues& v = entry.values;
    v.commandLine = std::string(ploverDirectory) + ListElement(files, k);
    v.title = ListElement(names, k);
    const std::string dir = ListElement(workingDirs, k);
    const std::size_t marker = sizeof kMarker - 1;
    // The marker is compared without regard to case. A following backslash and path are appended
    // to the command-line directory; anything after the marker that does not start with a
    // backslash is not used.
    if (dir.size() >= marker && codepage::AnsiEqualNoCase(dir.substr(0, marker), kMarker)) {
        v.workingDirectory = std::string(commandLineDirectory);
        if (dir.size() > marker && dir[marker] == '\\')
            v.workingDirectory += dir.substr(marker + 1);
    } else {
        v.workingDirectory = std::string(ploverDirectory) + dir;
    }
    // Items are spaced three icon widths apart: with a width of 32, item 0 sits at 96 and item 1
    // at 192.
    v.x = (k + 1) * 3 * iconWidth;
    // The command line and working directory become a dot only when both the prefix directory and
    // the list element are empty.
    v.commandLine = OrDot(v.commandLine);
    v.title = OrDot(v.title);
    v.workingDirectory = OrDot(v.workingDirectory);
    // A cut title still names the item; a cut path would name another file or folder.
    if (v.title.size() > kTitleMax) {
        entry.notes.push_back("entry " + std::to_string(k) + ": title cut to " +
                              std::to_string(kTitleMax) + " characters");
        v.title.resize(kTitleMax);
    }
    if (v.commandLine.size() > kCommandLineMax) {
        entry.passedOver = true;
        entry.notes.push_back("entry " + std::to_string(k) + " passed over: command line " +
                              v.commandLine + " longer than " + std::to_string(kCommandLineMax) +
                              " characters");
    }
    if (v.workingDirectory.size() > kWorkingDirectoryMax) {
        entry.passedOver = true;
        entry.notes.push_back("entry " + std::to_string(k) + " passed over: working directory " +
                              v.workingDirectory + " longer than " +
                              std::to_string(kWorkingDirectoryMax) + " characters");
    }
    return entry;
}

std::string CommandBlock(std::string_view groupName, const EntryValues& v) {
    // Every block repeats the group's creation and display around its single item, so each
    // conversation carries a complete set of commands.
    return grp::CreateGroupCommand(groupName) +
           grp::AddItemCommand(v.commandLine, v.title, std::nullopt, v.x, 0, v.workingDirectory) +
           grp::ShowGroupCommand(groupName, 1);
}

}  // namespace plover
