// What the dialog manager keeps with a dialog window.
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/frontend.h"
#include "platform/user/task.h"

namespace platform {

struct DialogData : WindowData {
    DLGPROC proc = nullptr;
    bool modal = false;
    bool ended = false;
    int result = 0;
    WORD defaultId = IDOK;
    HWND savedFocus{};
    HFONT font{};
    // The font made for the template's font name, deleted with the dialog.
    HFONT ownFont{};
    // The base units of the dialog's font, for its dialog units.
    int baseUnitX = gdi::kDialogBaseUnitX;
    int baseUnitY = gdi::kDialogBaseUnitY;
    std::string templateName;
    std::optional<MessageBoxInfo> messageBox;

    DialogData() = default;
    DialogData(const DialogData&) = delete;
    DialogData& operator=(const DialogData&) = delete;
    ~DialogData() override {
        if (!IsNull(ownFont)) DeleteObject(ownFont);
    }

    void AnnounceShown(Frontend& frontend, HWND hwnd) const override {
        if (messageBox)
            frontend.MessageBoxShown(hwnd, *messageBox);
        else
            frontend.DialogShown(hwnd, templateName);
    }
};

DialogData* DialogDataOf(HWND hwnd);
// A control Tab can reach: a tab stop that is shown (by its own style, so that this holds while
// the dialog is still being made) and enabled.
bool IsTabStop(HWND control);

// Moves the focus to a control as the dialog manager does (Tab, the first control): a field
// that takes a selection gets its whole text selected, so that typing replaces it.
void SetDialogFocus(HWND control);

// Gives the default push button's style to the focused push button, or back to the dialog's
// default button when `focus`, a control of a dialog, is not one.
void DefaultButtonFollowsFocus(HWND focus);

// Runs the modal loop of a dialog that has been created (not yet shown) until EndDialog; then
// destroys it, gives the focus back to `restoreFocus` and returns the result.
int RunModalDialog(HWND dialog, HWND owner, HWND restoreFocus);

}  // namespace platform
