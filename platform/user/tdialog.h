// The dialog class of the application base: a C++ object bound to a dialog window made from a
// template, whose messages and commands go to member functions through its response table.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/user/response_table.h"
#include "platform/user/window_class.h"

class TApplication;

class TDialog {
  public:
    // `parent` owns the dialog's window (null: none). The template is looked up in `module`, or
    // in the application's module when that is null.
    TDialog(TDialog* parent, std::string templateName, HINSTANCE module = {});
    virtual ~TDialog();
    TDialog(const TDialog&) = delete;
    TDialog& operator=(const TDialog&) = delete;

    // Modeless: makes the window (shown when the template says WS_VISIBLE). False on failure.
    bool Create();
    // Modal: runs the dialog and returns what it ended with (-1 when it could not be made).
    int Execute();

    HWND HWindow{};
    TDialog* Parent = nullptr;
    bool IsModal = false;
    const std::string& TemplateName() const { return templateName_; }

    // Called when the dialog opens (WM_INITDIALOG), unless the table names a handler for it.
    virtual void SetupWindow() {}
    virtual bool CanClose() { return true; }
    // Closes after the close check: the application's CanClose for the main window, the
    // dialog's own otherwise. A modal dialog ends with `result`; a modeless one is destroyed.
    virtual void CloseWindow(int result = 2);
    // Closes without asking.
    virtual void ShutDownWindow(int result = 2);
    // The commands IDOK and IDCANCEL where the table has no entry for them.
    virtual void Ok(TMessage&);
    virtual void Cancel(TMessage&);

    // The default course of a message, for handlers that add to it: a WM_COMMAND goes on to the
    // command dispatch (entries by id, then Ok and Cancel); other messages to the dialog manager.
    void DefaultProcessing(TMessage& msg);

    // The window class the template names is registered with these attributes on first use.
    virtual void GetWindowClass(WNDCLASS& wndClass);

    static const ResponseTable& Responses();
    virtual const ResponseTable& GetResponses() const { return Responses(); }

    // The dialog procedure of every TDialog.
    static BOOL DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    bool PrepareClass();
    void DispatchCommand(TMessage& msg);
    BOOL Dispatch(TMessage& msg);
    HINSTANCE Module() const;

    std::string templateName_;
    HINSTANCE module_{};
};
