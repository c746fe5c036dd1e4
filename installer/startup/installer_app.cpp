#include "installer/startup/installer_app.h"

#include <memory>

#include "installer/engine/run_state.h"
#include "installer/resources/installer_resources.h"
#include "installer/script/setup_script.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "platform/user/dialog.h"
#include "platform/user/environment.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

InstallerApp::InstallerApp(std::string name, HINSTANCE instance, HINSTANCE previous,
                           std::string commandLine, int show)
    : TApplication(std::move(name), instance, previous, std::move(commandLine), show) {}

void InstallerApp::InitMainWindow() {
    MainWindow = std::make_unique<MainDialog>(Name);
}

bool InstallerApp::CanClose() {
    if (CancelRequested || !InstallRunning) {
        if (HelpWindowOpened) QuitHelp();
        return true;
    }
    const std::string question = installer::LoadInstallerString(kStrReallyCancel);
    MessageBeep(MB_ICONQUESTION);
    if (MessageBox(HWND{}, question.c_str(), SetupScript.MessageBoxTitel.c_str(),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        CancelRequested = TRUE;
    else
        EnableWindow(GetDlgItem(MainWindowHandle, IDCANCEL), TRUE);
    return false;
}
