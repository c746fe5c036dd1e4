/*
 * Binds TDialog objects to dialog windows through the task's windowObjects map, keyed by the
 * handle's word. Create and Execute pass the object as the creation parameter; DialogProc records
 * it on WM_INITDIALOG, routes every later message through Dispatch to the response table, and
 * drops the binding at WM_NCDESTROY. CloseWindow asks the application or the dialog whether it may
 * close, then ShutDownWindow ends a modal dialog or destroys a modeless one.
 */
#include "platform/user/tdialog.h"

#include "platform/gdi/display.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/tapplication.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

namespace {

// Null for a window with no bound object, including any message that arrives before WM_INITDIALOG
// makes the binding.
TDialog* ObjectOf(HWND hwnd) {
    auto& objects = platform::CurrentTask().windowObjects;
    const auto it = objects.find(HandleWord(hwnd));
    return it == objects.end() ? nullptr : static_cast<TDialog*>(it->second);
}

}  // namespace

TDialog::TDialog(TDialog* parent, std::string templateName, HINSTANCE module)
    : Parent(parent), templateName_(std::move(templateName)), module_(module) {}

TDialog::~TDialog() {
    // Acts only while this object is still bound to a live window; once WM_NCDESTROY has run, the
    // binding is gone and nothing happens here.
    if (IsWindow(HWindow) && ObjectOf(HWindow) == this) {
        // Unbinding first means DialogProc finds no object for the destruction messages, so no
        // handler runs on an object that is being destroyed.
        platform::CurrentTask().windowObjects.erase(HandleWord(HWindow));
        DestroyWindow(HWindow);
    }
}

const ResponseTable& TDialog::Responses() {
    // The root table: no parent and no entries, so every lookup falls through to the defaults in
    // Dispatch and DispatchCommand.
    static const ResponseTable table(nullptr, {});
    return table;
}

HINSTANCE TDialog::Module() const {
    // An explicit module wins; otherwise the application's instance, or a null handle when there
    // is no application.
    if (!IsNull(module_)) return module_;
    const TApplication* app = TApplication::Current();
    return app ? app->hInstance : HINSTANCE{};
}

void TDialog::GetWindowClass(WNDCLASS& wc) {
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = Module();
    // A system-colour index plus one passed as the background brush, the window colour here.
    wc.hbrBackground = HandleFromWord<HBRUSH>(COLOR_WINDOW + 1);
}

// A template that names its own window class gets it registered here, under that name.
bool TDialog::PrepareClass() {
    const DialogTemplate* t = FindDialogTemplate(Module(), templateName_);
    if (!t) return false;
    // A template without a class name needs nothing registered.
    if (t->className.empty()) return true;
    WNDCLASS existing;
    // An already registered class is kept as it is, so a second Create or Execute does not fail on
    // a duplicate name.
    if (GetClassInfo(Module(), t->className.c_str(), &existing)) return true;
    WNDCLASS wc;
    GetWindowClass(wc);
    // A local copy keeps the name's storage alive until RegisterClass returns.
    const std::string name = t->className;
    wc.lpszClassName = name.c_str();
    return RegisterClass(&wc) != 0;
}

bool TDialog::Create() {
    // Set before the window exists because ShutDownWindow chooses between EndDialog and
    // DestroyWindow by it.
    IsModal = false;
    if (!PrepareClass()) return false;
    const HWND owner = Parent ? Parent->HWindow : HWND{};
    // `this` travels as the WM_INITDIALOG lParam, where DialogProc binds the object to the window.
    const HWND hwnd = CreateDialogParam(Module(), templateName_.c_str(), owner, DialogProc,
                                        reinterpret_cast<LPARAM>(this));
    if (IsNull(hwnd)) return false;
    HWindow = hwnd;
    return true;
}

int TDialog::Execute() {
    IsModal = true;
    if (!PrepareClass()) return -1;
    const HWND owner = Parent ? Parent->HWindow : HWND{};
    const int result = DialogBoxParam(Module(), templateName_.c_str(), owner, DialogProc,
                                      reinterpret_cast<LPARAM>(this));
    // DialogBoxParam returns only when the modal run is over, so HWindow no longer names a window.
    HWindow = HWND{};
    return result;
}

void TDialog::CloseWindow(int result) {
    const TApplication* app = TApplication::Current();
    // For the main window the application decides, and its default CanClose asks the main window
    // in turn.
    const bool agreed = (app && app->MainWindow.get() == this)
                            ? const_cast<TApplication*>(app)->CanClose()
                            : CanClose();
    if (agreed) ShutDownWindow(result);
}

void TDialog::ShutDownWindow(int result) {
    if (!IsWindow(HWindow)) return;
    if (IsModal)
        EndDialog(HWindow, result);
    else
        DestroyWindow(HWindow);
}

void TDialog::Ok(TMessage&) {
    CloseWindow(1);
}

void TDialog::Cancel(TMessage&) {
    CloseWindow(2);
}

void TDialog::DispatchCommand(TMessage& msg) {
    // Entries are looked up by the command id in WParam; without one, 1 (IDOK) and 2 (IDCANCEL)
    // fall back to Ok and Cancel, and other ids are left alone.
    if (const auto* e = GetResponses().Find(ResponseTable::Kind::Command, msg.WParam))
        e->handler(*this, msg);
    else if (msg.WParam == 1)
        Ok(msg);
    else if (msg.WParam == 2)
        Cancel(msg);
}

void TDialog::DefaultProcessing(TMessage& msg) {
    if (msg.Message == WM_COMMAND)
        DispatchCommand(msg);
    else
        msg.Handled = false;
}

BOOL TDialog::Dispatch(TMessage& msg) {
    const auto* entry = GetResponses().Find(ResponseTable::Kind::Message, msg.Message);
    switch (msg.Message) {
        // WM_INITDIALOG, WM_COMMAND and WM_CLOSE always report TRUE, whether a table entry or the
        // default course handled them.
        case WM_INITDIALOG:
            if (entry)
                entry->handler(*this, msg);
            else
                SetupWindow();
            return TRUE;
        case WM_COMMAND:
            if (entry)
                entry->handler(*this, msg);
            else
                DispatchCommand(msg);
            return TRUE;
        case WM_CLOSE:
            if (entry)
                entry->handler(*this, msg);
            else
                CloseWindow(2);
            return TRUE;
        default:
            break;
    }
    if (!entry) return FALSE;
    entry->handler(*this, msg);
    // A handler that cleared Handled sends the message back to the dialog manager.
    if (!msg.Handled) return FALSE;
    // A dialog procedure gives a message's value through DWL_MSGRESULT; the receiver is checked
    // because the handler may have destroyed it.
    if (IsWindow(msg.Receiver))
        SetWindowLong(msg.Receiver, DWL_MSGRESULT, static_cast<LONG>(msg.Result));
    return TRUE;
}

BOOL TDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& objects = platform::CurrentTask().windowObjects;
    // Binding before dispatch lets WM_INITDIALOG itself reach the object; a zero lParam means the
    // dialog was not made through Create or Execute.
    if (message == WM_INITDIALOG && lParam) {
        auto* self = reinterpret_cast<TDialog*>(lParam);
        self->HWindow = hwnd;
        objects[HandleWord(hwnd)] = self;
    }
    TDialog* self = ObjectOf(hwnd);
    // Unbound windows get FALSE, so the dialog manager's defaults apply.
    if (!self) return FALSE;
    TMessage msg{hwnd, message, wParam, lParam};
    const BOOL handled = self->Dispatch(msg);
    if (message == WM_DESTROY) {
        const TApplication* app = TApplication::Current();
        // The program ends with its main window.
        if (app && app->MainWindow.get() == self) PostQuitMessage(0);
    }
    if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the window's last message: unbinding and clearing HWindow here lets the
        // destructor and ShutDownWindow see that the window is gone.
        objects.erase(HandleWord(hwnd));
        self->HWindow = HWND{};
    }
    return handled;
}
