/*
 * Shows the run's message boxes, each after a beep. The session overload calls MessageBox with an
 * explicit owner window, while the RunContext overloads go through the run's view, so a planned
 * run records the text instead of showing it.
 */
#include "installer/engine/run_messages.h"

#include "installer/engine/run_context.h"

#include "installer/state/ids.h"
#include "platform/user/environment.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

namespace installer::engine {

int ShowScriptMessage(const InstallSession& session, HWND owner, const std::string& text, UINT beep,
                      UINT type) {
    MessageBeep(beep);
    return MessageBox(owner, text.c_str(), session.Script().MessageBoxTitel.c_str(), type);
}

int ShowScriptMessage(const RunContext& run, const std::string& text, UINT beep, UINT type) {
    MessageBeep(beep);
    return run.view.ShowMessage(text, run.session.Script().MessageBoxTitel, type);
}

void ShowReadError(const RunContext& run, const std::string& path) {
    // The 199 limit caps only the loaded format string, so a long path can make the shown text
    // longer than that.
    ShowScriptMessage(run, FormatInstallerString(run.session, kStrCannotRead, 199, path.c_str()), 0,
                      MB_OK);
}

void ShowWriteError(const RunContext& run, const std::string& path) {
    ShowScriptMessage(run, FormatInstallerString(run.session, kStrCannotWrite, 199, path.c_str()),
                      0, MB_OK);
}

void ShowRunWarning(const RunContext& run, UINT id) {
    MessageBeep(resources::kWarningBeep);
    run.view.ShowMessage(resources::LoadInstallerString(run.session, id, resources::kWarningLimit),
                         resources::kWarningCaption, resources::kWarningBoxType);
}

void PumpPendingMessages() {
    MSG msg;
    // Each waiting message is removed and dispatched until the queue is empty, so windows stay
    // responsive between steps.
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

}  // namespace installer::engine
