// A small machine for the installer's tests in a temporary folder: the first disk in floppy drive
// A: (where INSTALL.INI lies), drive C: with the Windows and system folders, and the installer
// announced as A:\INSTALL.EXE. Run() starts the installer in this process under the automation's
// headless frontend.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "installer/resources/installer_resources.h"
#include "installer/startup/startup.h"
#include "platform/frontend/automation.h"
#include "platform/machine/machine.h"
#include "platform/machine/tests/temp_folder.h"
#include "platform/user/program_end.h"
#include "platform/user/window.h"

namespace installer::testing {

class InstallerMachine {
  public:
    InstallerMachine() {
        dir_.Folder("disk1");
        dir_.Folder("c/WINDOWS/SYSTEM");
        platform::Machine machine;
        machine.drives['C'] = std::filesystem::canonical(dir_ / "c");
        machine.floppyDrive = 'A';
        machine.disks = {std::filesystem::canonical(dir_ / "disk1")};
        machine.insertedDisk = 1;
        platform::SetCurrentMachine(std::move(machine));
    }
    ~InstallerMachine() { platform::SetCurrentMachine(platform::Machine{}); }
    InstallerMachine(const InstallerMachine&) = delete;
    InstallerMachine& operator=(const InstallerMachine&) = delete;

    // Changes the machine: its machine.ini settings ([Devices] ...) and its Windows version.
    void Settings(std::string_view text) const {
        platform::Machine machine = platform::CurrentMachine();
        machine.settings = profile::ProfileFile::Parse(text);
        platform::SetCurrentMachine(std::move(machine));
    }
    void WindowsVersion(WORD version) const {
        platform::Machine machine = platform::CurrentMachine();
        machine.windowsVersion = version;
        platform::SetCurrentMachine(std::move(machine));
    }

    // Writes INSTALL.INI on disk 1 (lines end in CR LF as DOS editors write them).
    void Script(std::string_view text) const { WriteDos("disk1/INSTALL.INI", text); }
    void WinIni(std::string_view text) const { WriteDos("c/WINDOWS/WIN.INI", text); }
    std::filesystem::path Path(std::string_view name) const { return dir_ / name; }
    void File(std::string_view name, std::string_view bytes) const { dir_.File(name, bytes); }

    // Runs the installer as Windows would start it; `previous` stands for a running copy.
    int Run(HINSTANCE previous = HINSTANCE{}) const {
        const HINSTANCE instance = AnnounceInstallerModule("A:\\INSTALL.EXE");
        return platform::RunWinMain(&TessaroMain, instance, previous, "", SW_SHOWNORMAL);
    }

  private:
    void WriteDos(std::string_view name, std::string_view text) const {
        std::string dos;
        for (const char c : text) {
            if (c == '\n') dos += '\r';
            dos += c;
        }
        dir_.File(name, dos);
    }

    TempFolder dir_;
};

}  // namespace installer::testing
