// The application object: the application base's run sequence with the main dialog as its main
// window, and the close check that the main dialog's Cancel and Close ask.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/user/tapplication.h"

class InstallerApp : public TApplication {
  public:
    // `name` is the application's name: the main dialog's template name of the language.
    InstallerApp(std::string name, HINSTANCE instance, HINSTANCE previous, std::string commandLine,
                 int show);

    // Creates the main dialog, with no parent; the run sequence makes and shows its window.
    void InitMainWindow() override;
    // True when the program may close now. During an installation it asks kStrReallyCancel: Yes
    // sets CancelRequested (the run then ends itself), No enables Cancel again; both disagree.
    bool CanClose() override;
};
