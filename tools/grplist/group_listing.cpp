/*
 * Reads every group that the machine's group store lists and formats the result as text or JSON.
 * ListMachineGroups keeps a group that cannot be read as an entry holding its error, so both
 * formatters report it in place among the readable ones. The text form converts each ANSI string
 * to UTF-8. The JSON form passes the stored strings straight to JsonString.
 */
#include "tools/grplist/group_listing.h"

#include "platform/base/codepage.h"
#include "platform/frontend/transcript.h"
#include "platform/machine/group_store.h"

namespace grplist {

namespace {

std::string Utf8(const std::string& ansi) {
    return codepage::AnsiToUtf8(ansi);
}

std::size_t ItemCount(const grp::Group& group) {
    std::size_t n = 0;
    // Slots can be empty; only filled ones count, so the number matches the item lines printed
    // below.
    for (const auto& slot : group.slots) n += slot ? 1 : 0;
    return n;
}

}  // namespace

result::Result<std::vector<ListedGroup>> ListMachineGroups() {
    auto store = platform::progman::GroupStore::Open();
    // Only a store that cannot be opened ends the listing; a single unreadable group is kept with
    // its error.
    if (!store) return result::Error(std::move(store).error().message);
    std::vector<ListedGroup> listed;
    for (const auto& entry : store->Groups())
        listed.push_back({entry.number, entry.path, store->Read(entry.path)});
    return listed;
}

std::string FormatText(const std::vector<ListedGroup>& groups) {
    // An empty listing still gives a line of text instead of an empty string.
    if (groups.empty()) return "No groups.\n";
    std::string out;
    for (const ListedGroup& g : groups) {
        // An unreadable group gets one line naming its file and the reason, and no item lines.
        if (!g.group) {
            out += "Group " + std::to_string(g.number) + ": " + Utf8(g.file) +
                   " cannot be read: " + Utf8(g.group.error()) + "\n";
            continue;
        }
        out += "Group " + std::to_string(g.number) + ": " + Utf8(g.group->name) + " (" +
               Utf8(g.file) + ", " + std::to_string(ItemCount(*g.group)) + " items)\n";
        for (const auto& slot : g.group->slots) {
            if (!slot) continue;
            const grp::Item& item = *slot;
            out += "  " + Utf8(item.title) + "\n";
            out += "    command line:      " + Utf8(item.command) + "\n";
            out += "    working directory: " + Utf8(item.workingDirectory) + "\n";
            out += "    icon:              " + Utf8(item.iconPath) + ", index " +
                   std::to_string(item.iconIndex) + "\n";
            out += "    position:          " + std::to_string(item.x) + ", " +
                   std::to_string(item.y) + "\n";
        }
    }
    return out;
}

std::string FormatJson(const std::vector<ListedGroup>& groups) {
    using frontend::JsonString;
    std::string out = "{\"groups\":[";
    bool firstGroup = true;
    for (const ListedGroup& g : groups) {
        // A comma goes before every group except the first.
        out += firstGroup ? "" : ",";
        firstGroup = false;
        out += "{\"number\":" + std::to_string(g.number) + ",\"file\":" + JsonString(g.file);
        if (!g.group) {
            // The object closes right after the error, so error entries have no name, show or
            // items.
            out += ",\"error\":" + JsonString(g.group.error()) + "}";
            continue;
        }
        out += ",\"name\":" + JsonString(g.group->name) +
               ",\"show\":" + std::to_string(g.group->showCommand) + ",\"items\":[";
        bool firstItem = true;
        for (const auto& slot : g.group->slots) {
            // Empty slots are skipped, so the items array holds only filled slots, in slot order.
            if (!slot) continue;
            const grp::Item& item = *slot;
            out += firstItem ? "" : ",";
            firstItem = false;
            out += "{\"title\":" + JsonString(item.title) +
                   ",\"command\":" + JsonString(item.command) +
                   ",\"workingDirectory\":" + JsonString(item.workingDirectory) +
                   ",\"iconPath\":" + JsonString(item.iconPath) +
                   ",\"iconIndex\":" + std::to_string(item.iconIndex) +
                   ",\"x\":" + std::to_string(item.x) + ",\"y\":" + std::to_string(item.y) + "}";
        }
        out += "]}";
    }
    // With no groups the output is {"groups":[]} followed by a newline.
    out += "]}\n";
    return out;
}

}  // namespace grplist
