// The application object: it carries the application name (the main dialog's template name), the
// instance, the command line and the show command, creates the main dialog and runs the message
// loop until the main dialog is gone.
#pragma once

#include <memory>
#include <string>

#include "installer/ui/main_dialog.h"
#include "platform/core/handles.h"
#include "platform/core/win_types.h"

class InstallerApp {
  public:
    InstallerApp(std::string name, HINSTANCE instance, HINSTANCE previous, std::string commandLine,
                 int show);

    // The run sequence: InitMainWindow, show the main dialog, the message loop. Returns the
    // status (0 after a normal run; 1 when the main dialog could not be made).
    int Run();
    // Creates the main dialog, with no parent.
    void InitMainWindow();
    // The close check of the main dialog's Cancel and Close.
    BOOL CanClose() const { return CanCloseInstaller(); }

    const std::string& Name() const { return name_; }
    const std::string& CommandLine() const { return commandLine_; }
    HINSTANCE PreviousInstance() const { return previous_; }

  private:
    std::string name_;
    HINSTANCE instance_;
    HINSTANCE previous_;
    std::string commandLine_;
    int show_;
    std::unique_ptr<MainDialog> mainDialog_;
};
