// The application class of the application base: the run sequence of a program whose main
// window is a dialog.
//
//   Run: InitApplication (first instance only), InitInstance (InitMainWindow, then the main
//   window is made and shown), the message loop until the main window is gone; returns Status.
#pragma once

#include <memory>
#include <string>

#include "platform/base/handles.h"
#include "platform/user/messages.h"
#include "platform/user/tdialog.h"

class TApplication {
  public:
    // Status values when the run cannot start.
    static constexpr int kNoMainWindow = -1;
    static constexpr int kMainWindowFailed = -2;

    TApplication(std::string name, HINSTANCE instance, HINSTANCE prevInstance, std::string cmdLine,
                 int cmdShow);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    std::string Name;
    HINSTANCE hInstance{};
    HINSTANCE hPrevInstance{};
    std::string lpCmdLine;
    int nCmdShow = 1;
    std::unique_ptr<TDialog> MainWindow;
    int Status = 0;

    virtual void InitApplication() {}
    virtual void InitInstance();
    // Sets MainWindow.
    virtual void InitMainWindow() {}
    // The close check of the main window; by default the main window's own.
    virtual bool CanClose();
    virtual int Run();
    virtual void MessageLoop();
    // The main dialog's keyboard: TRUE when the message was handled.
    virtual bool ProcessAppMsg(MSG& msg);

    // The application of the task, or null.
    static TApplication* Current();
};
