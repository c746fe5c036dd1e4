#include "installer/startup/installer_app.h"

#include "platform/core/message_queue.h"
#include "platform/core/window.h"
#include "platform/dialog/dialog.h"

InstallerApp::InstallerApp(std::string name, HINSTANCE instance, HINSTANCE previous,
                           std::string commandLine, int show)
    : name_(std::move(name)),
      instance_(instance),
      previous_(previous),
      commandLine_(std::move(commandLine)),
      show_(show) {}

void InstallerApp::InitMainWindow() {
    mainDialog_ = std::make_unique<MainDialog>();
    mainDialog_->Create(instance_, name_.c_str());
}

int InstallerApp::Run() {
    InitMainWindow();
    const HWND main = mainDialog_->Handle();
    if (!IsWindow(main)) return 1;
    ShowWindow(main, show_);
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        if (IsWindow(main) && IsDialogMessage(main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    mainDialog_.reset();
    return static_cast<int>(msg.wParam);
}
