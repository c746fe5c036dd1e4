// Everything the windowing layer keeps for the process in one object: the task, the icons of
// the modules, the atom table and the services that join broadcasts. Internal to the layer.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/base/handles.h"
#include "platform/user/message_queue.h"
#include "platform/user/task.h"

namespace platform {

struct IconPicture {
    std::vector<COLORREF> pixels;
};

// Icons stay as long as the modules that carry them: for the whole process.
struct IconResources {
    HandleTable<HICON, IconPicture> icons;
    std::map<std::pair<WORD, std::string>, HICON> byName;  // module, name in capitals
};

// String atoms live in 0xC000..0xFFFF; lower values are integer atoms and are not stored.
constexpr unsigned kFirstAtom = 0xC000;

struct AtomEntry {
    std::string name;
    int references = 0;
};

// One per task, as the system's global atom table.
struct AtomTable {
    std::map<ATOM, AtomEntry> entries;
    ATOM next = kFirstAtom;
};

struct UserState {
    Task task;  // ResetTask starts its session afresh; its resources stay
    IconResources icons;
    AtomTable atoms;
    std::vector<BroadcastJoiner> broadcastJoiners;  // process-wide, as the class registry
};

// The process's windowing state (made at its first use, kept until the process ends).
UserState& ProcessUserState();

}  // namespace platform
