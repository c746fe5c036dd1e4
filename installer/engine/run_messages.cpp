#include "installer/engine/run_messages.h"

#include "installer/state/ids.h"
#include "installer/state/program.h"
#include "platform/user/environment.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

namespace installer {

int ShowScriptMessage(HWND owner, const std::string& text, UINT beep, UINT type) {
    MessageBeep(beep);
    return MessageBox(owner, text.c_str(), SetupScript.MessageBoxTitel.c_str(), type);
}

void ShowReadError(HWND owner, const std::string& path) {
    ShowScriptMessage(owner, FormatInstallerString(kStrCannotRead, 199, path.c_str()), 0, MB_OK);
}

void ShowWriteError(HWND owner, const std::string& path) {
    ShowScriptMessage(owner, FormatInstallerString(kStrCannotWrite, 199, path.c_str()), 0, MB_OK);
}

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace installer
