// The main dialog on a test machine, in this process: the installer runs until its main dialog
// first waits for input, a test looks at it, and Cancel ends the run.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/frontend/automation.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"
#include "testkit/tessaro/installer_machine.h"

namespace testkit::tessaro {

class MainDialogTest : public ::testing::Test {
  protected:
    // Runs the installer; `inspect` sees the main dialog when it first waits for input, then
    // Cancel ends the run.
    int RunAndInspect(const char* templateName, const std::function<void(HWND)>& inspect) {
        bool seen = false;
        automation_.OnDialog(templateName, [&](HWND dialog) {
            if (!seen) inspect(dialog);
            seen = true;
            automation_.Press(dialog, IDCANCEL);
        });
        const int code = machine_.Run();
        EXPECT_TRUE(seen) << templateName << " was not shown";
        return code;
    }

    frontend::Automation automation_;
    InstallerMachine machine_;
};

inline RECT WindowRect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

}  // namespace testkit::tessaro
