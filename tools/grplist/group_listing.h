// The listing of a machine's Program Manager groups: every group of PROGMAN.INI in its order with
// its items (title, command line, working directory, icon, position), as text for people and as
// JSON for programs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/grp/group_file.h"

namespace grplist {

struct ListedGroup {
    int number = 0;    // N of GroupN in PROGMAN.INI
    std::string file;  // DOS path of the group file
    std::optional<grp::Group> group;
    std::string error;  // why the file could not be read
};

// The groups of the current machine; nothing and the reason in `error` when it has no Windows
// folder. A machine without PROGMAN.INI has no groups.
std::optional<std::vector<ListedGroup>> ListMachineGroups(std::string& error);

// Texts are Windows-1252 in the groups and UTF-8 in the listings.
std::string FormatText(const std::vector<ListedGroup>& groups);
std::string FormatJson(const std::vector<ListedGroup>& groups);

}  // namespace grplist
