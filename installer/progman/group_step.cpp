/*
 * Builds a Program Manager group with at most one item, the one for a given entry, by sending DDE
 * execute commands. GroupItemFor turns the group settings and an entry number into the item's
 * command line, title, working directory and icon, plus the first reason, if any, that a value is
 * too long. RunGroupStep opens the conversation and copies the create, add-item and show commands
 * into a shared global block. It posts that block to the Program Manager, ends the conversation
 * and then tells the user about an item that was left out.
 */
#include "installer/progman/group_step.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/grp/command_language.h"
#include "installer/progman/group_values.h"
#include "installer/resources/installer_resources.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/gdi/display.h"
#include "platform/machine/attributes.h"
#include "platform/machine/dde_conversation.h"
#include "platform/machine/find.h"
#include "platform/machine/windows_info.h"
#include "platform/user/environment.h"
#include "platform/user/frontend.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

namespace installer::progman {
namespace {

// The block has room for its texts and this much more.
constexpr DWORD kBlockReserve = 8000;
constexpr int kShowNormal = 1;

using List = std::vector<std::optional<std::string>>;

// A negative entry or one past the end gives nullopt, just as an empty slot does, so entry 5 of a
// three-element list reads as missing.
std::optional<std::string> Element(const List& list, int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(entry)];
}

// The reported length is capped at 65 characters, so a getter that claims more than the buffer
// holds is never read past its end.
std::string Folder(UINT (*get)(char*, UINT)) {
    char buffer[66] = {};
    const UINT n = get(buffer, sizeof buffer);
    return std::string(buffer, std::min<std::size_t>(n, sizeof buffer - 1));
}

bool NormalFileExists(const std::string& path) {
    dos::FindRecord found;
    return dos::FindFirst(path, found, dos::kAttrNormal);
}

// Why `value` is too long for its buffer of `limit` characters; empty when it fits.
std::string TooLong(const std::string& value, std::size_t limit, const char* what) {
    // A value of exactly `limit` characters still fits; with limit 10, an 11-character value gives
    // a reason naming it and the limit.
    if (value.size() <= limit) return {};
    return std::string(what) + " " + value + " longer than " + std::to_string(limit) +
           " characters";
}

// The transcript says why an entry's item (or its icon) is left out.
void NoteLeftOut(int entry, const std::string& why) {
    platform::CurrentFrontend().Note(
        "TESSARO", "group entry " + std::to_string(entry) + " passed over: " + why);
}

// Tells the user that the group lacks an item: the Program Manager could not be given its
// command.
void ShowItemLeftOut(const installer::InstallSession& session, HWND owner, const std::string& title,
                     const std::string& commandLine) {
    const std::string text = resources::LoadInstallerString(session, kStrProgmanRefused) + "\n\n" +
                             title + ": " + commandLine;
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(owner, text.c_str(), session.Script().MessageBoxTitel.c_str(),
               MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace

GroupSettings GroupSettingsOf(const SetupScriptRecord& s) {
    return {s.GruppenName, s.GruppenDateien, s.Namen, s.IcoPos, s.WorkingDir, s.IcoName, s.IcoPath};
}

// A missing file still gives a command line, the target plus a backslash; with target C:\APP and
// file LIES.TXT it is C:\APP\LIES.TXT.
GroupItem GroupItemFor(const GroupSettings& settings, int entry, const std::string& target) {
    const std::string windows = Folder(&GetWindowsDirectory);
    const std::string system = Folder(&GetSystemDirectory);
    GroupItem item;
    item.file = Element(settings.files, entry);
    item.title = Element(settings.titles, entry).value_or("");
    item.commandLine = target + "\\" + item.file.value_or("");
    item.workingDirectory =
        WorkingDirectoryFor(Element(settings.workingDirs, entry), target, windows, system);
    item.iconIndex = IconIndexFor(Element(settings.iconIndexes, entry), settings.iconPath);
    item.iconFile = target + "\\" + settings.iconPath + "\\" + settings.iconName;
    item.leftOutBecause = TooLong(item.commandLine, kCommandLineMax, "command line");
    // The working directory is checked only when the command line fits, so only the first reason
    // is kept.
    if (item.leftOutBecause.empty())
        item.leftOutBecause =
            TooLong(item.workingDirectory, kWorkingDirectoryMax, "working directory");
    // The icon file is checked only when the entry has an icon index.
    if (item.iconIndex) item.iconLeftOutBecause = TooLong(item.iconFile, kIconFileMax, "icon file");
    return item;
}

bool RunGroupStep(const installer::InstallSession& session, HWND self, platform::DdeLink link,
                  const std::string& target, const GroupSettings& settings, int entry) {
    const std::string& group = settings.name;

    platform::DdeInitiateProgman(self, link);
    // A server of zero means no Program Manager answered; nothing has been allocated yet.
    if (link.server == 0) {
        resources::ShowWarning(session, self, kStrNoProgramManager);
        return false;
    }

    const GroupItem item = GroupItemFor(settings, entry, target);
    const auto& file = item.file;
    const std::string& title = item.title;
    const std::string& commandLine = item.commandLine;
    const std::string& workingDirectory = item.workingDirectory;
    const auto& iconIndex = item.iconIndex;
    const std::string& iconFile = item.iconFile;

    // The group name is counted twice because both the create and the show commands carry it; the
    // reserve covers the command syntax around the texts.
    const DWORD size = static_cast<DWORD>(2 * group.size() + commandLine.size() + title.size() +
                                          iconFile.size() + workingDirectory.size()) +
                       kBlockReserve;
    // The block is zero-filled, so the copy below, capped at size-1, always leaves a terminating
    // zero.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size);
    char* text = static_cast<char*>(GlobalLock(block));
    if (!text) {
        if (!IsNull(block)) GlobalFree(block);
        resources::ShowWarning(session, self, kStrNotEnoughMemory);
        platform::DdeEndConversation(self, link);
        return false;
    }
    std::string commands = grp::CreateGroupCommand(group);
    // An entry without a program file, or whose file is missing, gets no item.
    if (!file || !NormalFileExists(commandLine)) {
        GlobalUnlock(block);
        GlobalFree(block);
        platform::DdeEndConversation(self, link);
        return true;
    }
    // An item whose values do not fit is left out, but the group still comes, with the items of
    // the other entries, and the user is told which item it lacks.
    const bool fits = item.leftOutBecause.empty();
    // A reason is noted in the transcript, but the create and show commands are still sent.
    if (!fits) NoteLeftOut(entry, item.leftOutBecause);
    if (fits) {
        // Items are spaced three icon widths apart by entry; with a 32-pixel icon, entry 2 sits at
        // x 192.
        const int x = entry * 3 * GetSystemMetrics(SM_CXICON);
        std::optional<grp::ItemIcon> icon;
        if (iconIndex && !item.iconLeftOutBecause.empty())
            NoteLeftOut(entry, item.iconLeftOutBecause);
        if (iconIndex && item.iconLeftOutBecause.empty())
            icon = grp::ItemIcon{iconFile, *iconIndex};
        commands += grp::AddItemCommand(commandLine, title, icon, x, 0, workingDirectory);
    }
    commands += grp::ShowGroupCommand(group, kShowNormal);
    std::copy_n(commands.begin(), std::min<std::size_t>(commands.size(), size - 1), text);
    GlobalUnlock(block);

    const bool posted = PostMessage(HandleFromWord<HWND>(link.server), WM_DDE_EXECUTE,
                                    HandleWord(self), MAKELPARAM(0, HandleWord(block))) != FALSE;
    // Only a failed post frees the block here; after a successful post the link's state records
    // the pending execute.
    if (posted)
        link.state = static_cast<WORD>(WM_DDE_EXECUTE);
    else
        GlobalFree(block);
    platform::DdeEndConversation(self, link);
    // The box comes after the conversation has ended; a missing title falls back to the file name,
    // which is known to exist by now.
    if (!fits) ShowItemLeftOut(session, self, title.empty() ? *file : title, commandLine);
    // A group posted without its item still returns false.
    return posted && fits;
}

}  // namespace installer::progman
