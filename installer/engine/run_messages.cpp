#include "installer/engine/run_messages.h"

#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/user/environment.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

namespace installer {

int ShowScriptMessage(const InstallSession& session, HWND owner, const std::string& text, UINT beep,
                      UINT type) {
    MessageBeep(beep);
    return MessageBox(owner, text.c_str(), session.Script().MessageBoxTitel.c_str(), type);
}

void ShowReadError(const InstallSession& session, HWND owner, const std::string& path) {
    ShowScriptMessage(session, owner,
                      FormatInstallerString(session, kStrCannotRead, 199, path.c_str()), 0, MB_OK);
}

void ShowWriteError(const InstallSession& session, HWND owner, const std::string& path) {
    ShowScriptMessage(session, owner,
                      FormatInstallerString(session, kStrCannotWrite, 199, path.c_str()), 0, MB_OK);
}

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace installer
