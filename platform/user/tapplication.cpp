/*
 * Runs a program through the task's single application slot: the constructor registers this object
 * there, the destructor clears it when it is still the one registered, and Current reads it back.
 * Run calls InitApplication only when there is no previous instance, then InitInstance, which
 * builds MainWindow through InitMainWindow and creates and shows it, then the message loop. Each
 * step runs only while Status is still 0, so an earlier failure code skips the rest and becomes
 * Run's result.
 */
#include "platform/user/tapplication.h"

#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

TApplication::TApplication(std::string name, HINSTANCE instance, HINSTANCE prevInstance,
                           std::string cmdLine, int cmdShow)
    : Name(std::move(name)),
      hInstance(instance),
      hPrevInstance(prevInstance),
      lpCmdLine(std::move(cmdLine)),
      nCmdShow(cmdShow) {
    platform::CurrentTask().application = this;
}

TApplication::~TApplication() {
    MainWindow.reset();
    if (platform::CurrentTask().application == this) platform::CurrentTask().application = nullptr;
}

TApplication* TApplication::Current() {
    return static_cast<TApplication*>(platform::CurrentTask().application);
}

void TApplication::InitInstance() {
    InitMainWindow();
    if (!MainWindow) {
        Status = kNoMainWindow;
        return;
    }
    if (!MainWindow->Create()) {
        Status = kMainWindowFailed;
        return;
    }
    ShowWindow(MainWindow->HWindow, nCmdShow);
}

bool TApplication::CanClose() {
    return !MainWindow || MainWindow->CanClose();
}

int TApplication::Run() {
    if (IsNull(hPrevInstance)) InitApplication();
    if (Status == 0) InitInstance();
    if (Status == 0) MessageLoop();
    return Status;
}

void TApplication::MessageLoop() {
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        if (!ProcessAppMsg(msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // GetMessage returns false on WM_QUIT, whose wParam carries the code given to PostQuitMessage;
    // it becomes Status and so Run's return value.
    Status = static_cast<int>(msg.wParam);
}

// True when the main dialog's dialog manager took the message, such as a Tab or Enter key;
// MessageLoop then skips translation and dispatch.
bool TApplication::ProcessAppMsg(MSG& msg) {
    return MainWindow && IsWindow(MainWindow->HWindow) &&
           IsDialogMessage(MainWindow->HWindow, &msg);
}
