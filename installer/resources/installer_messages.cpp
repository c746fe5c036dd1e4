/*
 * Shows the installer's messages that name a file or program: a table string of the session's
 * language with its first %s filled, a beep, then a message box.
 */
#include "installer/resources/installer_messages.h"

#include "installer/resources/installer_resources.h"
#include "installer/state/install_session.h"
#include "platform/user/environment.h"
#include "platform/user/message_box.h"

namespace installer::resources {

std::string FillPlaceholder(std::string_view text, std::string_view value) {
    std::string out(text);
    // Only the first %s is replaced: "%s nach %s" with "A" gives "A nach %s".
    const std::size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

int ShowFileMessage(const InstallSession& session, HWND owner, UINT id, std::string_view value,
                    UINT beep, UINT type) {
    const std::string text = FillPlaceholder(LoadInstallerString(session, id), value);
    MessageBeep(beep);
    return MessageBox(owner, text.c_str(), session.Script().MessageBoxTitel.c_str(), type);
}

}  // namespace installer::resources
