#include "installer/progman/group_step.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/grp/command_language.h"
#include "installer/progman/group_values.h"
#include "installer/resources/installer_resources.h"
#include "installer/startup/setup_script.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "platform/core/frontend.h"
#include "platform/core/global_memory.h"
#include "platform/core/message_queue.h"
#include "platform/dos/attributes.h"
#include "platform/dos/find.h"
#include "platform/gdi/display.h"
#include "platform/system/dde_conversation.h"
#include "platform/system/windows_info.h"

namespace {

constexpr UINT kNoConnectionWarning = 8;
constexpr UINT kNoMemoryWarning = 7;
// The block has room for its texts and this much more.
constexpr DWORD kBlockReserve = 8000;
constexpr int kShowNormal = 1;

platform::DdeLink Link(MainDialog& dialog) {
    return {dialog.DdeServer, dialog.DdeState};
}

std::optional<std::string> Element(const ScriptList& list, int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(entry)];
}

std::string Folder(UINT (*get)(char*, UINT)) {
    char buffer[66] = {};
    const UINT n = get(buffer, sizeof buffer);
    return std::string(buffer, std::min<std::size_t>(n, sizeof buffer - 1));
}

bool NormalFileExists(const std::string& path) {
    dos::FindRecord found;
    return dos::FindFirst(path, found, dos::kAttrNormal);
}

// A value longer than its buffer would have overrun it; the entry is left out instead, and the
// transcript says why.
bool Fits(const std::string& value, std::size_t limit, int entry, const char* what) {
    if (value.size() <= limit) return true;
    platform::CurrentFrontend().Note(
        "TESSARO", "group entry " + std::to_string(entry) + " passed over: " + what + " " + value +
                       " longer than " + std::to_string(limit) + " characters");
    return false;
}

}  // namespace

void RunGroupStep(MainDialog& dialog, int entry) {
    const HWND self = dialog.HWindow;
    const std::string windows = Folder(&GetWindowsDirectory);
    const std::string system = Folder(&GetSystemDirectory);
    const std::string group = SetupScript.GruppenName;
    const std::string& target = dialog.TargetDirectory;

    platform::DdeInitiateProgman(self, Link(dialog));
    if (dialog.DdeServer == 0) {
        ShowWarning(self, kNoConnectionWarning);
        return;
    }

    const auto file = Element(SetupScript.GruppenDateien, entry);
    const std::string title = Element(SetupScript.Namen, entry).value_or("");
    const std::string commandLine = target + "\\" + file.value_or("");
    const std::string workingDirectory = progman::WorkingDirectoryFor(
        Element(SetupScript.WorkingDir, entry), target, windows, system);
    const auto iconIndex =
        progman::IconIndexFor(Element(SetupScript.IcoPos, entry), SetupScript.IcoPath);
    const std::string iconFile = target + "\\" + SetupScript.IcoPath + "\\" + SetupScript.IcoName;

    const DWORD size = static_cast<DWORD>(2 * group.size() + commandLine.size() + title.size() +
                                          iconFile.size() + workingDirectory.size()) +
                       kBlockReserve;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size);
    char* text = static_cast<char*>(GlobalLock(block));
    if (!text) {
        if (!IsNull(block)) GlobalFree(block);
        ShowWarning(self, kNoMemoryWarning);
        platform::DdeEndConversation(self, Link(dialog));
        return;
    }
    std::string commands = grp::CreateGroupCommand(group);
    // An entry without a program file, or whose file is missing, gets no item.
    if (!file || !NormalFileExists(commandLine) ||
        !Fits(commandLine, progman::kCommandLineMax, entry, "command line") ||
        !Fits(workingDirectory, progman::kWorkingDirectoryMax, entry, "working directory")) {
        GlobalUnlock(block);
        GlobalFree(block);
        platform::DdeEndConversation(self, Link(dialog));
        return;
    }
    const int x = entry * 3 * GetSystemMetrics(SM_CXICON);
    std::optional<grp::ItemIcon> icon;
    if (iconIndex && Fits(iconFile, progman::kIconFileMax, entry, "icon file"))
        icon = grp::ItemIcon{iconFile, *iconIndex};
    commands += grp::AddItemCommand(commandLine, title, icon, x, 0, workingDirectory);
    commands += grp::ShowGroupCommand(group, kShowNormal);
    std::copy_n(commands.begin(), std::min<std::size_t>(commands.size(), size - 1), text);
    GlobalUnlock(block);

    if (PostMessage(HandleFromWord<HWND>(dialog.DdeServer), WM_DDE_EXECUTE, HandleWord(self),
                    MAKELPARAM(0, HandleWord(block))))
        dialog.DdeState = static_cast<WORD>(WM_DDE_EXECUTE);
    else
        GlobalFree(block);
    platform::DdeEndConversation(self, Link(dialog));
}

void HandleDdeMessage(MainDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DDE_ACK)
        platform::DdeOnAck(dialog.HWindow, Link(dialog), wParam, lParam);
    else if (message == WM_DDE_TERMINATE)
        platform::DdeOnTerminate(dialog.HWindow, Link(dialog), wParam);
}
