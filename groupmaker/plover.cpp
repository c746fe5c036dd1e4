/*
 * Runs PLOVER as a dialog that does all its work while it opens and then closes itself. PloverMain
 * refuses a second copy, resets the shared state, derives the command-line directory and registers
 * the dialog class. It then runs the dialog through MAINWNDPROC, whose WM_INITDIALOG runs DoWork.
 * DoWork reads PLOVER.INI beside the program file and builds each item through plover_values. It
 * sends each item to the Program Manager in its own DDE conversation, and its DDE acknowledgements
 * and terminations reach the platform handlers through the shared program state.
 */
#include "groupmaker/plover.h"

#include <string>
#include <vector>

#include "groupmaker/plover_values.h"
#include "platform/base/codepage.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_types.h"
#include "platform/machine/dde_conversation.h"
#include "platform/machine/profile_api.h"
#include "platform/machine/win_files.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_template.h"
#include "platform/user/frontend.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/program_end.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

constexpr char kClassName[] = "PLOVER4QUILLET";
constexpr char kCaption[] = "Installation";
constexpr char kSection[] = "GroupLink";
// Each block has this size, whatever its text.
constexpr DWORD kBlockSize = 3000;
// The buffers of the script's values.
constexpr int kGroupNameMax = 29;
// Each list holds at most 2999 characters, so with its terminator it fits a 3000-byte read buffer.
constexpr int kListMax = 2999;

// Program-wide state: the command-line directory, the dialog and the DDE link. One object, so
// that a run starts from a fresh one.
struct PloverState {
    std::string CommandLineDir;
    HWND DialogWindow{};
    WORD DdeServer = 0;
    WORD DdeState = 0;
};
// Read and written by DoWork, Exchange and MAINWNDPROC; PloverMain replaces it with a fresh object
// at the start of each run.
PloverState program;

// Bundles the shared DDE server handle and state for the platform DDE calls; it is rebuilt from
// program at every call.
platform::DdeLink Link() {
    return {program.DdeServer, program.DdeState};
}

std::string ProfileString(const std::string& file, const char* key, int limit) {
    // One extra byte for the terminator: with kGroupNameMax 29 the buffer has 30 bytes and the
    // result at most 29 characters. The count returned, not the buffer contents, sets the string's
    // length.
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1);
    const int n = GetPrivateProfileString(kSection, key, "", buffer.data(),
                                          static_cast<int>(buffer.size()), file.c_str());
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// PLOVER's directory: drive and directory of its program file, with the backslash.
std::string ProgramDirectory(HINSTANCE instance) {
    char path[260];
    const int n = GetModuleFileName(instance, path, sizeof path);
    std::string dir(path, static_cast<std::size_t>(n > 0 ? n : 0));
    // Example: C:\PLOVER\PLOVER.EXE gives C:\PLOVER\, A:PLOVER.EXE gives A:, and a path with
    // neither separator gives an empty directory.
    const std::size_t slash = dir.find_last_of("\\:");
    return slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
}

bool FileExists(const std::string& path) {
    OFSTRUCT of{};
    return OpenFile(path.c_str(), &of, OF_EXIST) != HFILE_ERROR;
}

// One conversation for one item: the block is sent, so the Program Manager has carried it out
// when SendMessage returns; the acknowledgement waits in the queue and frees the block.
void Exchange(HWND dialog, const std::string& block) {
    platform::DdeInitiateProgman(dialog, Link());
    if (program.DdeServer == 0) return;  // no Program Manager: the entry is passed over silently
    // GMEM_ZEROINIT leaves every byte after the copied text zero, so the text is terminated
    // without writing a terminator. GMEM_DDESHARE lets the block be handed to the Program Manager.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, kBlockSize);
    char* text = static_cast<char*>(GlobalLock(memory));
    // If the lock fails, any allocated block is freed and the conversation is ended, so that no
    // conversation stays open for this item.
    if (!text) {
        if (!IsNull(memory)) GlobalFree(memory);
        platform::DdeEndConversation(dialog, Link());
        return;
    }
    // The block's text always ends inside the block: a longer one is cut.
    const std::size_t n = std::min<std::size_t>(block.size(), kBlockSize - 1);
    std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n), text);
    GlobalUnlock(memory);
    // The block's handle travels in the high word of lParam, with the dialog's handle as the
    // sender.
    SendMessage(HandleFromWord<HWND>(program.DdeServer), WM_DDE_EXECUTE, HandleWord(dialog),
                MAKELPARAM(0, HandleWord(memory)));
    // The state notes that an execute was sent before the conversation is ended; the ack and
    // terminate handlers see it through Link().
    program.DdeState = static_cast<WORD>(WM_DDE_EXECUTE);
    platform::DdeEndConversation(dialog, Link());
}

void DoWork(HWND dialog) {
    program.DialogWindow = dialog;
    // The instance is taken from the dialog window, so ProgramDirectory finds the folder of the
    // module that owns the dialog.
    const HINSTANCE instance =
        HandleFromWord<HINSTANCE>(static_cast<WORD>(GetWindowWord(dialog, GWW_HINSTANCE)));
    const std::string ploverDir = ProgramDirectory(instance);
    const std::string script = ploverDir + "PLOVER.INI";
    if (!FileExists(script)) {
        MessageBox(dialog, codepage::Utf8ToAnsi("Datei ´plover.ini´ nicht gefunden").c_str(),
                   kCaption, MB_OK);
        // The throw leaves the dialog procedure and ends the run with exit code 1, without sending
        // any item.
        throw platform::ProgramEnd(plover::kMissingScriptExitCode);
    }
    const std::string groupName = ProfileString(script, "GruppenName", kGroupNameMax);
    // A missing count reads as 0, and then no item is sent. The lists are parallel: element k of
    // each belongs to item k.
    const UINT count = GetPrivateProfileInt(kSection, "AnzahlGruppendateien", 0, script.c_str());
    const std::string files = ProfileString(script, "GruppenDateien", kListMax);
    const std::string names = ProfileString(script, "Namen", kListMax);
    const std::string dirs = ProfileString(script, "WorkingDir", kListMax);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    for (UINT k = 0; k < count; ++k) {
        const plover::Entry entry = plover::BuildEntry(
            static_cast<int>(k), ploverDir, program.CommandLineDir, files, names, dirs, iconWidth);
        // Notes are reported even for an item that is then passed over, so each skipped item is
        // explained.
        for (const std::string& note : entry.notes)
            platform::CurrentFrontend().Note("PLOVER", note);
        if (entry.passedOver) continue;
        Exchange(dialog, plover::CommandBlock(groupName, entry.values));
    }
    // The dialog procedure answers this by posting the quit message, so the run ends once every
    // item has been sent.
    SendMessage(dialog, WM_DESTROY, 0, 0);
}

}  // namespace

namespace plover {

// The template's name must equal kClassName, because PloverMain opens the dialog by that name.
HINSTANCE AnnouncePloverModule(std::string_view programPath) {
    const HINSTANCE instance = AddModule("PLOVER", programPath, {});
    DialogTemplate t;
    t.name = kClassName;
    t.className = kClassName;
    t.caption = kCaption;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
    t.x = 100;
    t.y = 80;
    t.cx = 89;
    t.cy = 19;
    t.items.push_back({-1, "STATIC", "Creating groupfiles !", 0, 5, 89, 8, SS_CENTER});
    AddDialogTemplates(instance, {t});
    return instance;
}

bool RegisterPloverClass(HINSTANCE instance) {
    WNDCLASS existing;
    // An already registered class counts as success, so a repeated call registers the class only
    // once per instance.
    if (GetClassInfo(instance, kClassName, &existing)) return true;
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &DefDlgProc;
    // DefDlgProc as window procedure needs DLGWINDOWEXTRA bytes of window data.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = instance;
    wc.hbrBackground = HandleCast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

}  // namespace plover

// Returns 0 for every message. WM_INITDIALOG does the whole job synchronously, and the DDE
// messages are passed to the platform with the window saved by DoWork.
BOOL MAINWNDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            DoWork(dialog);
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        case WM_DDE_ACK:
            platform::DdeOnAck(program.DialogWindow, Link(), wParam, lParam);
            break;
        case WM_DDE_TERMINATE:
            platform::DdeOnTerminate(program.DialogWindow, Link(), wParam);
            break;
        default:
            break;
    }
    return 0;
}

int PloverMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int /*show*/) {
    // A running copy ends this one at once with exit code 0.
    if (!IsNull(previous)) return 0;
    program = PloverState{};
    // A null command line counts as empty, which gives the directory "\".
    program.CommandLineDir = plover::CommandLineDirectory(commandLine ? commandLine : "");
    if (!plover::RegisterPloverClass(instance)) return 1;
    DialogBox(instance, kClassName, HWND{}, &MAINWNDPROC);
    return 0;
}
