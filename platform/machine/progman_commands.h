// The Program Manager's commands carried out on the machine's groups: CreateGroup, AddItem,
// ReplaceItem, DeleteGroup and ShowGroup, as its DDE execute blocks name them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/result/result.h"

namespace platform::progman {

// What the Program Manager remembers between commands: the group that receives items, and the
// place an item taken out by ReplaceItem leaves for the next AddItem.
struct Session {
    std::string currentGroup;
    struct Place {
        std::size_t slot = 0;
        std::int16_t x = 0;
        std::int16_t y = 0;
    };
    std::optional<Place> replaced;
};

// Carries out the commands of one execute block under the machine's lock. A block that is not
// well formed is refused whole; otherwise the commands run in order until one is refused (the
// ones before it stay done). The reason when anything was refused. A PROGMAN.INI that cannot be
// read ends the run (platform::RunEnded, status 1).
result::Result<void> ExecuteBlock(std::string_view block, Session& session);

}  // namespace platform::progman
