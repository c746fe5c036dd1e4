/*
 * Runs a TApplication whose main dialog is driven by automation answer rules, and checks the order
 * in which handlers run, the timer ticks during the run, a refused close and the class registered
 * for a template. The log records each handler call as a string. MainDialog chains its response
 * table to TDialog's, so its WM_COMMAND handler sees every command first and then passes it on
 * through DefaultProcessing. A second test shows that without a main window Run stops with
 * kNoMainWindow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/automation.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/tapplication.h"
#include "platform/user/tdialog.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

// Handler calls of both dialogs and the application in order; cleared at the start of the test.
std::vector<std::string> g_log;

DialogTemplate Template(const char* name, const char* className) {
    DialogTemplate t;
    t.name = name;
    t.className = className;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    t.cx = 160;
    t.cy = 60;
    t.caption = "Installation";
    // Ids 1 and 2 are IDOK and IDCANCEL, so TDialog's Ok and Cancel handle them; 104 has its own
    // command entry.
    t.items.push_back({1, "BUTTON", "Ok", 110, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP});
    t.items.push_back({2, "BUTTON", "Abbruch", 110, 24, 40, 14, BS_PUSHBUTTON | WS_TABSTOP});
    t.items.push_back({104, "BUTTON", "&Optionen...", 110, 42, 40, 14, BS_PUSHBUTTON | WS_TABSTOP});
    return t;
}

class OptionsDialog : public TDialog {
  public:
    using TDialog::TDialog;
    void SetupWindow() override { g_log.push_back("options open"); }
};

class MainDialog : public TDialog {
  public:
    using TDialog::TDialog;
    static const ResponseTable& Responses() {
        // The message entry for WM_COMMAND takes every command; its DefaultProcessing call then
        // reaches OnCommand(104) or the base Ok and Cancel.
        static const ResponseTable table(&TDialog::Responses(),
                                         {
                                             OnMessage(WM_INITDIALOG, &MainDialog::Init),
                                             OnMessage(WM_TIMER, &MainDialog::Timer),
                                             OnMessage(WM_COMMAND, &MainDialog::Command),
                                             OnCommand(104, &MainDialog::Options),
                                         });
        return table;
    }
    const ResponseTable& GetResponses() const override { return Responses(); }

    void Init(TMessage&) {
        // A 500 ms timer; 20 ticks stand for at least 10 s of task time passing while the dialog
        // runs.
        SetTimer(HWindow, 1, 500, nullptr);
        g_log.push_back("init");
    }
    void Timer(TMessage&) { ++ticks; }
    void Command(TMessage& msg) {
        g_log.push_back("command " + std::to_string(msg.WParam));
        DefaultProcessing(msg);  // on to the buttons
    }
    void Options(TMessage&) {
        // A modal dialog nested inside a command handler, owned by the main dialog; Execute
        // returns 1 because its rule presses OK.
        OptionsDialog options(this, "OPTS");
        g_log.push_back("options " + std::to_string(options.Execute()));
    }

    int ticks = 0;
};

class InstallerApp : public TApplication {
  public:
    using TApplication::TApplication;
    void InitMainWindow() override { MainWindow = std::make_unique<MainDialog>(nullptr, "MAIN"); }
    bool CanClose() override {
        ++closeChecks;
        g_log.push_back("can close " + std::to_string(closeChecks));
        // Refuses the first check and agrees to the second, so Cancel has to reach CloseWindow
        // twice before the window goes.
        return closeChecks > 1;
    }
    int closeChecks = 0;
};

TEST(AppBaseTest, RunSequenceResponseTablesAndTheCloseProtocol) {
    g_log.clear();
    frontend::HeadlessFrontend::Options rules;
    rules.rules =
        frontend::ParseAnswerRules("[Dialog MAIN]\nPress=104,2\n[Dialog OPTS]\nPress=1\n");
    frontend::Automation automation(std::move(rules));
    const HINSTANCE module = AddModule("APPTEST", "A:\\INSTALL.EXE", {});
    // MAIN names class "MAIN", which PrepareClass registers on first use; OPTS has an empty class
    // name and so registers nothing.
    AddDialogTemplates(module, {Template("MAIN", "MAIN"), Template("OPTS", "")});

    // A null previous instance makes Run call InitApplication first.
    InstallerApp app("Installation", module, HINSTANCE{}, "", SW_SHOWNORMAL);
    // The 0 comes from PostQuitMessage(0) in DialogProc when the main dialog is destroyed.
    EXPECT_EQ(app.Run(), 0);

    // Ok of the options dialog closes it with IDOK; Cancel of the main dialog asks the
    // application, which refuses once; the answer is given again once the timers had time.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"init", "command 104", "options open", "options 1",
                                        "command 2", "can close 1", "command 2", "can close 2"}));
    EXPECT_GE(static_cast<MainDialog*>(app.MainWindow.get())->ticks, 20);
    // Cleared at WM_NCDESTROY by DialogProc.
    EXPECT_TRUE(IsNull(app.MainWindow->HWindow)) << "the main window is gone";
    WNDCLASS wc;
    EXPECT_TRUE(GetClassInfo(module, "MAIN", &wc)) << "the class the template names";
    // The procedure TDialog::GetWindowClass fills in.
    EXPECT_EQ(wc.lpfnWndProc, DefDlgProc);
}

TEST(AppBaseTest, AMissingMainWindowEndsTheRunWithAStatus) {
    frontend::Automation automation;
    // The base InitMainWindow leaves MainWindow empty, so InitInstance sets kNoMainWindow and the
    // loop never runs.
    TApplication app("Leer", HINSTANCE{}, HINSTANCE{}, "", SW_SHOWNORMAL);
    EXPECT_EQ(app.Run(), TApplication::kNoMainWindow);
}

}  // namespace
