// The installer on a test machine, in this process: the installation disks in floppy drive A:
// (INSTALL.INI on disk 1), drive C: with the Windows and system folders, and the installer
// announced as A:\INSTALL.EXE, started as Windows starts it: under the frontend the test set up,
// or answered from rules.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/resources/installer_resources.h"
#include "installer/startup/installer_app.h"
#include "installer/startup/startup.h"
#include "platform/frontend/automation.h"
#include "platform/user/program_end.h"
#include "platform/user/window.h"
#include "testkit/answered_run.h"
#include "testkit/test_machine.h"

namespace testkit::tessaro {

// One floppy disk, and C: with C:\WINDOWS\SYSTEM.
inline MachineShape InstallerShape() {
    return MachineShape().Disks(1).Folder("c/WINDOWS/SYSTEM");
}
// `disks` installation disks, each with its marker diskno.N, and C: with C:\WINDOWS\SYSTEM.
inline MachineShape InstallationDisks(int disks) {
    return MachineShape().Disks(disks, true).Folder("c/WINDOWS/SYSTEM");
}

class InstallerMachine : public TestMachine {
  public:
    explicit InstallerMachine(const MachineShape& shape = InstallerShape()) : TestMachine(shape) {}

    // INSTALL.INI on disk 1 and WIN.INI, lines ended with CR LF.
    void Script(std::string_view text) const { DosFile("disk1/INSTALL.INI", text); }
    void WinIni(std::string_view text) const { DosFile("c/WINDOWS/WIN.INI", text); }
    // The files installed below C:\APP (or `folder`), relative, sorted.
    std::vector<std::string> Tree(std::string_view folder = "APP") const {
        return TestMachine::Tree(folder);
    }

    // Runs the installer under the test's own frontend; `previous` stands for a running copy.
    int Run(HINSTANCE previous = HINSTANCE{}) const { return StartInstaller(previous); }
    // The session of the installer run going on (its application object's), for handlers that
    // look at it while it runs.
    static installer::InstallSession& RunningSession() {
        return dynamic_cast<installer::startup::InstallerApp&>(*TApplication::Current()).Session();
    }
    // Runs the installer headless with the answers `rules` (see AnsweredRun); `prepare` may add
    // handlers before the run.
    int Run(std::string_view rules,
            const std::function<void(frontend::Automation&)>& prepare = {}) {
        return answered_.Run(
            rules, [] { return StartInstaller(HINSTANCE{}); }, prepare);
    }
    // The transcript of the last answered run, its message boxes, its lines containing `part`.
    const std::vector<std::string>& Log() const { return answered_.Log(); }
    std::vector<std::string> Messages() const { return answered_.Messages(); }
    int CountLines(std::string_view part) const { return answered_.CountLines(part); }

  private:
    static int StartInstaller(HINSTANCE previous) {
        const HINSTANCE instance = installer::resources::AnnounceInstallerModule("A:\\INSTALL.EXE");
        return platform::RunWinMain(&installer::startup::TessaroMain, instance, previous, "",
                                    SW_SHOWNORMAL);
    }

    AnsweredRun answered_;
};

}  // namespace testkit::tessaro
