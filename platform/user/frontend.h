// The frontend: how a person or a script sees and drives the windows. The window system tells it
// what appears and asks it for input whenever the program waits; the programs never know which
// frontend runs. The headless frontend answers from rules and a virtual clock; others follow.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace platform {

// What a message box shows, after formatting, in Windows-1252.
struct MessageBoxInfo {
    std::string caption;
    std::string text;
    UINT type = 0;        // the MB_ flags it was called with
    std::string buttons;  // "OK", "OKCANCEL", "YESNO", "YESNOCANCEL", "RETRYCANCEL", ...
};

// Ends a run from inside the window system (an unanswered dialog, nothing to wait for, a retry
// loop without way out). The program's runner catches it and ends with `exitCode`.
class RunEnded : public std::runtime_error {
  public:
    RunEnded(const std::string& reason, int exitCode)
        : std::runtime_error(reason), exitCode_(exitCode) {}
    int ExitCode() const { return exitCode_; }

  private:
    int exitCode_;
};

class Frontend {
  public:
    virtual ~Frontend() = default;

    // A top-level window became visible for the first time (dialogs and message boxes too, after
    // the calls below).
    virtual void WindowShown(HWND /*hwnd*/) {}
    virtual void WindowDestroyed(HWND /*hwnd*/) {}
    // A dialog made from the template `templateName` became visible for the first time.
    virtual void DialogShown(HWND /*dialog*/, std::string_view /*templateName*/) {}
    virtual void MessageBoxShown(HWND /*box*/, const MessageBoxInfo& /*info*/) {}
    // The program waits: nothing is posted, nothing needs painting and no timer is due. Deliver
    // input by posting messages and return true, or return false to let the clock move on to
    // `nextTimer`. With no timer pending and no input to give, throw RunEnded: nothing may wait
    // forever.
    virtual bool WaitForInput(std::optional<DWORD> nextTimer) = 0;
    // The program looked for a message without waiting and found none posted (PeekMessage in a
    // long operation). A frontend on real time takes the host's input here and sets the clock
    // itself; it returns true, and the layer then lets no tick of virtual time pass.
    virtual bool Peeked() { return false; }
    virtual void Beep(UINT /*type*/) {}
    // The machine's services report what the program had them do (Windows-1252 texts): a print
    // job written to a host file, a call of the help program, a program started with WinExec.
    virtual void PrintJob(std::string_view /*title*/, std::string_view /*hostFile*/,
                          int /*pages*/) {}
    virtual void HelpCalled(std::string_view /*file*/, std::string_view /*command*/,
                            bool /*opened*/) {}
    virtual void ProgramStarted(std::string_view /*commandLine*/, std::string_view /*how*/,
                                UINT /*result*/) {}
    // Something a service of the machine or a program wants on the record (the Program Manager's
    // commands, an entry a program passed over), Windows-1252.
    virtual void Note(std::string_view /*source*/, std::string_view /*text*/) {}
    // A person pressed push button `id` of a dialog or message box (a click, Space, Enter or
    // Escape, its underlined letter), just before the dialog hears of it.
    virtual void ButtonPressed(HWND /*dialog*/, int /*id*/) {}
};

// The frontend of the task. Until one is installed, a frontend that gives no input: waiting with
// a timer pending lets the clock move on, waiting without ends the run.
Frontend& CurrentFrontend();
// Installs `frontend` (not owned; null restores the default). Returns the previous one.
Frontend* SetFrontend(Frontend* frontend);

}  // namespace platform
