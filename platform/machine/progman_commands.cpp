/*
 * Carries out Program Manager DDE command blocks against the machine's group store. ExecuteBlock
 * parses the block, opens the store and hands each command in turn to an Executor, which
 * dispatches on the command name, ignoring case. Groups are looked up by reading every group file
 * and comparing the name stored inside it, and every change is written back to the group file at
 * once. The Session passed in carries the current group and the slot freed by ReplaceItem across
 * commands and blocks. So AddItem needs an earlier CreateGroup or ShowGroup, and ReplaceItem
 * followed by AddItem puts the new item where the old one was.
 */
#include "platform/machine/progman_commands.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "common/grp/command_language.h"
#include "common/grp/icon_image.h"
#include "platform/base/codepage.h"
#include "platform/machine/group_store.h"
#include "platform/user/frontend.h"

namespace platform::progman {

namespace {

// Where AddItem puts an item that names no place: in rows of four, 75 pixels apart.
constexpr int kSpacing = 75;
// With count items already present, the next one goes to column count % 4 and row count / 4. For
// example, count 5 gives x = 75, y = 75.
constexpr int kPerRow = 4;

// The window of a new group inside the Program Manager: room for a row of items, each new group
// a step down and to the right of the one before, as windows cascade.
grp::Rect NewGroupRect(std::size_t groupsBefore) {
    constexpr int kWidth = 400, kHeight = 200, kStep = 24, kSteps = 8;
    // The offset cycles over eight steps. With 3 groups before, at = 8 + 72 = 80, giving the
    // rectangle (80, 80, 480, 280). With 8 groups before, the position returns to 8.
    const int at = 8 + kStep * static_cast<int>(groupsBefore % kSteps);
    return {static_cast<std::int16_t>(at), static_cast<std::int16_t>(at),
            static_cast<std::int16_t>(at + kWidth), static_cast<std::int16_t>(at + kHeight)};
}

bool SameText(std::string_view a, std::string_view b) {
    return codepage::AnsiEqualNoCase(a, b);
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a decimal integer. Empty text, "12x", " 5" and out-of-range values
    // all give no number.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Argument(const grp::Command& c, std::size_t i) {
    // Missing arguments read as empty, so optional arguments need no count check.
    return i < c.arguments.size() ? c.arguments[i] : std::string();
}

// The program file a command line starts.
std::string ProgramOf(std::string_view commandLine) {
    // Takes the text up to the first blank, or the whole line when there is none.
    const std::size_t blank = commandLine.find(' ');
    return std::string(commandLine.substr(0, blank));
}

// For example, "C:\APPS\EDIT.EXE a.txt" gives "C:\APPS\EDIT.EXE", then "EDIT.EXE" after the last
// separator, then "EDIT" before the first dot.
std::string BaseTitle(std::string_view commandLine) {
    std::string program = ProgramOf(commandLine);
    const std::size_t slash = program.find_last_of("\\/:");
    if (slash != std::string::npos) program.erase(0, slash + 1);
    const std::size_t dot = program.find('.');
    if (dot != std::string::npos) program.erase(dot);
    return program;
}

std::optional<grp::IconImage> IconOf(std::string_view dosPath, int index) {
    // An empty path or an unreadable file gives no icon.
    if (dosPath.empty()) return std::nullopt;
    const auto bytes = ReadDosFile(dosPath);
    if (!bytes) return std::nullopt;
    return grp::IconFromFile({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()},
                             index);
}

class Executor {
  public:
    Executor(GroupStore& store, Session& session) : store_(store), session_(session) {}

    result::Result<void> Run(const grp::Command& c) {
        if (SameText(c.name, "CreateGroup")) return CreateGroup(c);
        if (SameText(c.name, "ShowGroup")) return ShowGroup(c);
        if (SameText(c.name, "AddItem")) return AddItem(c);
        if (SameText(c.name, "ReplaceItem")) return ReplaceItem(c);
        if (SameText(c.name, "DeleteGroup")) return DeleteGroup(c);
        // An unknown name is an error, which ends the block at this command.
        return result::Error("unknown command " + c.name);
    }

  private:
    struct Found {
        GroupEntry entry;
        grp::Group group;
    };

    // The group of that name. A group file that cannot be read is never matched, so it is
    // never overwritten either; the reason says so when nothing matched.
    result::Result<Found> Find(std::string_view name) {
        // Only the last unreadable file's reason is kept. The first readable group whose name
        // matches, in list order, wins.
        std::string unreadable;
        for (const GroupEntry& e : store_.Groups()) {
            auto group = store_.Read(e.path);
            if (!group) {
                unreadable = std::move(group).error();
                continue;
            }
            if (SameText(group->name, name)) return Found{e, std::move(*group)};
        }
        return result::Error("no group " + std::string(name) +
                             (unreadable.empty() ? "" : " (" + unreadable + ")"));
    }

    result::Result<void> CreateGroup(const grp::Command& c) {
        const std::string name = Argument(c, 0);
        if (name.empty() || c.arguments.size() > 2)
            return result::Error("CreateGroup needs a group name (and at most a file)");
        // An existing group simply becomes current. No file changes, and any place left by
        // ReplaceItem is forgotten.
        if (Find(name)) {
            session_.currentGroup = name;
            session_.replaced.reset();
            return {};
        }
        // A list of groups that cannot be written gets no group: no file is left without entry.
        if (auto unlocked = store_.ListUnlocked(); !unlocked) return unlocked;
        const std::string path = store_.NewGroupFilePath(name, Argument(c, 1));
        grp::Group group;
        group.name = name;
        // The window is placed by the number of groups already listed.
        group.normal = NewGroupRect(store_.Groups().size());
        // The file is written before its list entry is added, so a failed write leaves the list
        // naming no new file.
        if (auto written = store_.Write(path, group); !written) return written;
        if (auto added = store_.AddEntry(path); !added) return added;
        session_.currentGroup = name;
        session_.replaced.reset();
        return {};
    }

    result::Result<void> ShowGroup(const grp::Command& c) {
        auto found = Find(Argument(c, 0));
        if (!found) return result::Error(std::move(found).error());
        // The show command must be numeric, or nothing happens.
        const auto show = Number(Argument(c, 1));
        if (!show) return result::Error("ShowGroup needs a show command");
        // The group becomes current even when the show value is outside 1 to 3. In that case, or
        // when the value equals the stored one, nothing is written.
        session_.currentGroup = found->group.name;
        // The states the group file can keep: normal, minimized, maximized.
        if (*show >= 1 && *show <= 3 && found->group.showCommand != *show) {
            found->group.showCommand = static_cast<std::uint16_t>(*show);
            return store_.Write(found->entry.path, found->group);
        }
        return {};
    }

    result::Result<void> DeleteGroup(const grp::Command& c) {
        auto found = Find(Argument(c, 0));
        if (!found) return result::Error(std::move(found).error());
        if (auto removed = store_.RemoveEntry(found->entry); !removed) return removed;
        // When the deleted group was current, AddItem fails until another group is created or
        // shown.
        if (SameText(session_.currentGroup, found->group.name)) session_.currentGroup.clear();
        return {};
    }

    result::Result<void> ReplaceItem(const grp::Command& c) {
        auto found = Current();
        if (!found) return result::Error(std::move(found).error());
        auto& slots = found->group.slots;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // The first slot whose title matches, ignoring case, is taken.
            if (!slots[i] || !SameText(slots[i]->title, Argument(c, 0))) continue;
            const Session::Place place{i, slots[i]->x, slots[i]->y};
            // The slot is emptied rather than erased, so other items keep their indices and the
            // remembered slot stays valid for the next AddItem.
            slots[i].reset();
            if (auto written = store_.Write(found->entry.path, found->group); !written)
                return written;
            // The place is remembered only after the write succeeded.
            session_.replaced = place;
            return {};
        }
        return result::Error("no item " + Argument(c, 0) + " in " + found->group.name);
    }

    result::Result<Found> Current() {
        if (session_.currentGroup.empty())
            return result::Error("no group has been created or shown");
        return Find(session_.currentGroup);
    }

    result::Result<void> AddItem(const grp::Command& c) {
        const std::string commandLine = Argument(c, 0);
        // Arguments by index: command line, title, icon file, icon index, x, y, working directory,
        // hot key, minimized.
        if (commandLine.empty() || c.arguments.size() > 9)
            return result::Error("AddItem needs a command line (and at most nine arguments)");
        auto found = Current();
        if (!found) return result::Error(std::move(found).error());
        grp::Item item;
        item.command = commandLine;
        item.title = Argument(c, 1).empty() ? BaseTitle(commandLine) : Argument(c, 1);
        item.workingDirectory = Argument(c, 6);
        // A hot key or minimized flag that is missing or not numeric reads as 0.
        item.hotKey = static_cast<std::uint16_t>(Number(Argument(c, 7)).value_or(0));
        item.minimized = Number(Argument(c, 8)).value_or(0) != 0;
        if (!TakeIcon(Argument(c, 2), Number(Argument(c, 3)).value_or(0), commandLine, item))
            return result::Error("AddItem: the icon index is no number");
        auto& slots = found->group.slots;
        std::size_t slot = slots.size();
        const auto x = Number(Argument(c, 4));
        const auto y = Number(Argument(c, 5));
        // The place left by ReplaceItem is used only while that slot still exists and is still
        // empty.
        if (session_.replaced && session_.replaced->slot < slots.size() &&
            !slots[session_.replaced->slot]) {
            slot = session_.replaced->slot;
            item.x = session_.replaced->x;
            item.y = session_.replaced->y;
        } else {
            // Otherwise the first empty slot is used, or the end when none is empty. The position
            // follows from the number of occupied slots: with slots [A, empty, B], the item goes
            // to slot 1 at x = 150, y = 0.
            const auto free = std::find(slots.begin(), slots.end(), std::nullopt);
            slot = static_cast<std::size_t>(free - slots.begin());
            const std::size_t count = static_cast<std::size_t>(std::count_if(
                slots.begin(), slots.end(), [](const auto& s) { return s.has_value(); }));
            item.x = static_cast<std::int16_t>(static_cast<int>(count % kPerRow) * kSpacing);
            item.y = static_cast<std::int16_t>(static_cast<int>(count / kPerRow) * kSpacing);
        }
        // The remembered place is used up either way.
        session_.replaced.reset();
        // Explicit coordinates override only when both x and y are numbers.
        if (x && y) {
            item.x = static_cast<std::int16_t>(*x);
            item.y = static_cast<std::int16_t>(*y);
        }
        // With no gap free, the group grows by one slot.
        if (slot == slots.size()) slots.emplace_back();
        slots[slot] = std::move(item);
        return store_.Write(found->entry.path, found->group);
    }

    // The icon named by the command, else the program file's first icon, else ours. The icon
    // path the item keeps is where the picture came from (the program file for ours).
    static bool TakeIcon(const std::string& iconFile, std::optional<int> index,
                         const std::string& commandLine, grp::Item& item) {
        if (!index) return false;
        const std::string program = ProgramOf(commandLine);
        // The named icon file is tried first with the given index, then icon 0 of the program,
        // then the default icon. In the fallback cases the program's path is recorded.
        if (auto icon = IconOf(iconFile, *index)) {
            item.icon = std::move(*icon);
            item.iconPath = iconFile;
            item.iconIndex = static_cast<std::uint16_t>(*index);
            return true;
        }
        item.iconPath = program;
        item.iconIndex = 0;
        auto icon = IconOf(program, 0);
        item.icon = icon ? std::move(*icon) : grp::DefaultIcon();
        return true;
    }

    GroupStore& store_;
    Session& session_;
};

}  // namespace

result::Result<void> ExecuteBlock(std::string_view block, Session& session) {
    const auto commands = grp::ParseCommands(block);
    // A block that does not parse is refused before the store is opened.
    if (!commands) return result::Error(commands.error());
    auto store = GroupStore::Open();
    if (!store) {
        const GroupStore::OpenFailure& failure = store.error();
        // An unreadable PROGMAN.INI is the host's fault, not the commands': the Program Manager
        // cannot keep any group, and the program talking to it cannot go on as if it had.
        if (failure.kind == GroupStore::OpenFailure::Kind::kUnreadableIni)
            throw platform::RunEnded("the Program Manager cannot work: " + failure.message, 1);
        return result::Error(failure.message);
    }
    Executor executor(*store, session);
    // Stops at the first refused command. Changes already written by earlier commands stay.
    for (const grp::Command& c : *commands)
        if (auto done = executor.Run(c); !done) return done;
    return {};
}

}  // namespace platform::progman
