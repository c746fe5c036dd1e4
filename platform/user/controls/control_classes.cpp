#include "platform/user/controls/control_classes.h"

#include "platform/gdi/display.h"
#include "platform/user/dialog.h"
#include "platform/user/window_class.h"
#include "platform/user/window_class_registry.h"

namespace platform {

void RegisterBuiltInClasses() {
    struct BuiltIn {
        const char* name;
        WNDPROC proc;
        int extra;
        int background;  // system colour index + 1, 0 for none
        UINT style = 0;
    };
    static const BuiltIn kClasses[] = {
        {kDialogClassName, DefDlgProc, DLGWINDOWEXTRA, COLOR_WINDOW + 1},
        {"BUTTON", ButtonProc, 0, 0},
        {"EDIT", EditProc, 0, 0, CS_DBLCLKS},  // a double click selects a word
        {"STATIC", StaticProc, 0, 0},
        {"LISTBOX", ListBoxProc, 0, 0},
    };
    for (const BuiltIn& b : kClasses) {
        if (FindWindowClass(b.name, HINSTANCE{})) continue;
        WNDCLASS wc;
        wc.style = CS_GLOBALCLASS | b.style;
        wc.lpfnWndProc = b.proc;
        wc.cbWndExtra = b.extra;
        wc.hbrBackground = HandleFromWord<HBRUSH>(static_cast<WORD>(b.background));
        wc.lpszClassName = b.name;
        RegisterClass(&wc);
    }
}

namespace {

// The classes are there as soon as the layer is loaded, like the system's own.
[[maybe_unused]] const bool registered = (RegisterBuiltInClasses(), true);

}  // namespace

}  // namespace platform
