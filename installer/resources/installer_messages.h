// The installer's message boxes that name a file or a program: a string of the table, its one
// placeholder %s filled in, shown with the script's message box title.
#pragma once

#include <string>
#include <string_view>

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::resources {

// `text` with its first "%s" replaced by `value` (the text unchanged when it has none). No other
// placeholder is read, so a value with a percent sign stays as it is.
std::string FillPlaceholder(std::string_view text, std::string_view value);

// Loads string `id` of the session's language, fills its %s with `value`, sounds
// MessageBeep(`beep`) and shows the text owned by `owner`, captioned with the script's
// MessageBoxTitel, with `type` (buttons and icon). Returns the button pressed.
int ShowFileMessage(const InstallSession& session, HWND owner, UINT id, std::string_view value,
                    UINT beep = 0, UINT type = 0 /* MB_OK */);

}  // namespace installer::resources
