// The main dialog's WM_DDE_ACK and WM_DDE_TERMINATE: the answers of the Program Manager to the
// group step's conversations, taken on the dialog's DDE link.
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"
#include "platform/machine/dde_conversation.h"
#include "platform/user/messages.h"

namespace installer::ui {

void HandleDdeMessage(MainDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const platform::DdeLink link{dialog.DdeServer, dialog.DdeState};
    if (message == WM_DDE_ACK)
        platform::DdeOnAck(dialog.HWindow, link, wParam, lParam);
    else if (message == WM_DDE_TERMINATE)
        platform::DdeOnTerminate(dialog.HWindow, link, wParam);
}

}  // namespace installer::ui
