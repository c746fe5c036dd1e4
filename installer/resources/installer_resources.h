// The installer's resources as its module carries them: the string table (Windows-1252, German at
// ids 1 to 41, English at 101 to 141), the dialog templates of both languages and the icon TESSARO.
#pragma once

#include <string>
#include <string_view>

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/message_box.h"
#include "platform/user/module.h"

namespace installer::resources {

// The module name the installer announces itself with; also its application name.
inline constexpr char kModuleName[] = "TESSARO";
// The program's icon, which the main dialog's window class carries.
inline constexpr char kIconName[] = "TESSARO";

// The string table built from the texts of string_texts.cpp, converted to Windows-1252.
StringTable InstallerStringTable();

// Announces the installer module (program file `programPath`, a DOS path such as
// "A:\INSTALL.EXE") with its string table and dialog templates; returns its instance.
HINSTANCE AnnounceInstallerModule(std::string_view programPath);

// String `id` + the session's language offset (at most `limit` characters), from its module.
std::string LoadInstallerString(const InstallSession& session, UINT id, int limit = 255);

// Loads string `id` of the session's language (at most 199 characters), beeps with the
// exclamation sound and shows it in a task-modal box captioned "Installation" with the
// exclamation icon and OK, owned by `owner`.
void ShowWarning(const InstallSession& session, HWND owner, UINT id);

// The parts of that warning, for a box shown through another owner.
inline constexpr int kWarningLimit = 199;
inline constexpr UINT kWarningBeep = MB_ICONEXCLAMATION;
inline constexpr char kWarningCaption[] = "Installation";
inline constexpr UINT kWarningBoxType = MB_ICONEXCLAMATION | MB_OK | MB_TASKMODAL;

}  // namespace installer::resources
