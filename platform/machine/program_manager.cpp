#include "platform/machine/program_manager.h"

#include <string>

#include "platform/base/codepage.h"
#include "platform/machine/device_settings.h"
#include "platform/machine/host_path.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/progman_commands.h"
#include "platform/user/atoms.h"
#include "platform/user/frontend.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace platform {

namespace {

constexpr char kClassName[] = "Progman";
constexpr char kService[] = "PROGMAN";
// The status word of WM_DDE_ACK: fAck set for a block carried out, clear for one refused.
constexpr WORD kAckPositive = 0x8000;
constexpr WORD kAckNegative = 0x0000;

// The conversation state of the window: the group that receives items and the place a replaced
// item left. One Program Manager per task, so one state.
progman::Session& SessionState() {
    return ProcessMachineState().programManager;
}

bool NamesService(ATOM atom) {
    if (atom == 0) return true;  // any service, any topic
    char name[256];
    const UINT n = GlobalGetAtomName(atom, name, sizeof name);
    return n > 0 && codepage::AnsiEqualNoCase(std::string_view(name, n), kService);
}

// Carries out the block the client handed over and hands it back with the acknowledgement.
// Only a shareable block may travel between programs; another is refused untouched.
void Execute(HWND self, HWND client, HGLOBAL block) {
    WORD status = kAckNegative;
    const DWORD size = GlobalSize(block);
    if (size > 0 && (GlobalFlags(block) & GMEM_DDESHARE)) {
        const auto* text = static_cast<const char*>(GlobalLock(block));
        std::string_view commands(text, size);
        commands = commands.substr(0, commands.find('\0'));
        const std::string copy(commands);
        GlobalUnlock(block);
        const auto done = progman::ExecuteBlock(copy, SessionState());
        if (done) status = kAckPositive;
        CurrentFrontend().Note(kService, copy + (status ? "" : " refused: " + done.error()));
    } else {
        CurrentFrontend().Note(kService, "a block that is not shareable refused");
    }
    PostMessage(client, WM_DDE_ACK, HandleWord(self), MAKELPARAM(status, HandleWord(block)));
}

LRESULT ProgmanProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND client = HandleFromWord<HWND>(static_cast<WORD>(wParam));
    switch (message) {
        case WM_DDE_INITIATE:
            if (client != hwnd && NamesService(LOWORD(lParam)) && NamesService(HIWORD(lParam)) &&
                IsWindow(client)) {
                // The atoms of the answer belong to the client, which deletes them.
                const ATOM application = GlobalAddAtom(kService);
                const ATOM topic = GlobalAddAtom(kService);
                SendMessage(client, WM_DDE_ACK, HandleWord(hwnd), MAKELPARAM(application, topic));
            }
            return 0;
        case WM_DDE_EXECUTE:
            if (IsWindow(client)) Execute(hwnd, client, HandleFromWord<HGLOBAL>(HIWORD(lParam)));
            return 0;
        case WM_DDE_TERMINATE:
            if (IsWindow(client)) PostMessage(client, WM_DDE_TERMINATE, HandleWord(hwnd), 0);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The Program Manager's module and class, made once per process (classes outlive task resets).
HINSTANCE ProgmanInstance() {
    static const HINSTANCE instance = AddModule("PROGMAN", "C:\\WINDOWS\\PROGMAN.EXE", {});
    WNDCLASS existing;
    if (!GetClassInfo(instance, kClassName, &existing)) {
        WNDCLASS wc;
        wc.lpfnWndProc = &ProgmanProc;
        wc.hInstance = instance;
        wc.lpszClassName = kClassName;
        RegisterClass(&wc);
    }
    return instance;
}

void JoinBroadcast(UINT message) {
    if (message != WM_DDE_INITIATE || !IsNull(ProgramManagerWindow()) ||
        !MachineHasProgramManager())
        return;
    // A fresh window starts a fresh session: no current group from an earlier task.
    SessionState() = progman::Session{};
    CreateWindow(kClassName, "Program Manager", WS_POPUP, 0, 0, 0, 0, HWND{}, HMENU{},
                 ProgmanInstance(), nullptr);
}

}  // namespace

void EnableProgramManager() {
    AddBroadcastJoiner(&JoinBroadcast);
}

bool MachineHasProgramManager() {
    if (!MachineDeviceSetting("progman").value_or(true)) return false;
    const auto folder = dos::Resolve(CurrentMachine().windowsDirectory);
    std::error_code ec;
    return folder && folder->exists && std::filesystem::is_directory(folder->host, ec);
}

HWND ProgramManagerWindow() {
    for (HWND w : CurrentTask().topLevel) {
        const Window* window = LookUpWindow(w);
        if (window && window->windowClass && window->windowClass->name == kClassName) return w;
    }
    return HWND{};
}

}  // namespace platform
