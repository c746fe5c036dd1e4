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

int ShowScriptMessage(RunView& view, const std::string& text, UINT beep, UINT type) {
    MessageBeep(beep);
    return view.ShowMessage(text, SetupScript.MessageBoxTitel, type);
}

void ShowReadError(RunView& view, const std::string& path) {
    ShowScriptMessage(view, FormatInstallerString(kStrCannotRead, 199, path.c_str()), 0, MB_OK);
}

void ShowWriteError(RunView& view, const std::string& path) {
    ShowScriptMessage(view, FormatInstallerString(kStrCannotWrite, 199, path.c_str()), 0, MB_OK);
}

void ShowRunWarning(RunView& view, UINT id) {
    MessageBeep(kWarningBeep);
    view.ShowMessage(LoadInstallerString(id, kWarningLimit), kWarningCaption, kWarningBoxType);
}

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace installer
