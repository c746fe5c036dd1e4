// The listing of a machine's Program Manager groups: every group of PROGMAN.INI in its order with
// its items (title, command line, working directory, icon, position), as text for people and as
// JSON for programs.
#pragma once

#include <string>
#include <vector>

#include "common/grp/group_file.h"
#include "common/result/result.h"

namespace grplist {

struct ListedGroup {
    int number = 0;                    // N of GroupN in PROGMAN.INI
    std::string file;                  // DOS path of the group file
    result::Result<grp::Group> group;  // or why the file could not be read
};

// The groups of the current machine, or the reason there are none to list (it has no Windows
// folder). A machine without PROGMAN.INI has no groups.
result::Result<std::vector<ListedGroup>> ListMachineGroups();

// Texts are Windows-1252 in the groups and UTF-8 in the listings.
std::string FormatText(const std::vector<ListedGroup>& groups);
std::string FormatJson(const std::vector<ListedGroup>& groups);

}  // namespace grplist
