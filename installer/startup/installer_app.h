// The application object: the application base's run sequence with the main dialog as its main
// window, the close check that the main dialog's Cancel and Close ask, and the run's session,
// which it owns and hands to the main dialog.
#pragma once

#include <memory>
#include <string>

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/user/tapplication.h"

namespace installer::startup {

class InstallerApp : public TApplication {
  public:
    // The application's name is the main dialog's template name of the session's language.
    InstallerApp(std::unique_ptr<InstallSession> session, HINSTANCE previous,
                 std::string commandLine, int show);
    // The main dialog goes before the session it works on.
    ~InstallerApp() override;

    InstallSession& Session() const { return *session_; }

    // Creates the main dialog, with no parent; the run sequence makes and shows its window.
    void InitMainWindow() override;
    // True when the program may close now. During an installation it asks kStrReallyCancel: Yes
    // sets CancelRequested (the run then ends itself), No enables Cancel again; both disagree.
    bool CanClose() override;

  private:
    std::unique_ptr<InstallSession> session_;
};

}  // namespace installer::startup
