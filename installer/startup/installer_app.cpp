/*
 * Binds the application base to the installer's session. The app owns the session and builds the
 * main dialog on a reference to it. CanClose decides, from the session's flags, whether a close
 * goes ahead now or waits for the run to end.
 */
#include "installer/startup/installer_app.h"

#include <memory>

#include "installer/resources/installer_resources.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "platform/user/dialog.h"
#include "platform/user/environment.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

namespace installer::startup {

InstallerApp::InstallerApp(std::unique_ptr<InstallSession> session, HINSTANCE previous,
                           std::string commandLine, int show)
    : TApplication(session->dialogTemplateNames.MainDialog, session->instance, previous,
                   std::move(commandLine), show),
      session_(std::move(session)) {}

InstallerApp::~InstallerApp() {
    // The base's MainWindow would otherwise be destroyed after session_, since base members
    // outlive derived ones, and the dialog would refer to a session that no longer exists.
    MainWindow.reset();
}

void InstallerApp::InitMainWindow() {
    MainWindow = std::make_unique<ui::MainDialog>(*session_);
}

bool InstallerApp::CanClose() {
    InstallSession& session = *session_;
    // A close is allowed at once when no installation is running or a cancel is already pending;
    // the help window is shut down first.
    if (session.flags.CancelRequested || !session.flags.InstallRunning) {
        if (session.helpWindowOpened) ui::QuitHelp(session);
        return true;
    }
    const std::string question = resources::LoadInstallerString(session, kStrReallyCancel);
    MessageBeep(MB_ICONQUESTION);
    if (MessageBox(HWND{}, question.c_str(), session.Script().MessageBoxTitel.c_str(),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        session.flags.CancelRequested = TRUE;
    else
        EnableWindow(GetDlgItem(session.mainWindow, IDCANCEL), TRUE);
    return false;
}

}  // namespace installer::startup
