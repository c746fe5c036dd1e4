// The installer's dialog templates, German and English: the main dialog (TESSARO), the options
// dialogs (INSTOPT, INSTOPT1), the overwrite question (OVDLG), the consent to configuration
// changes (ASKFORCHGINI), the review of one changed file (MK_INICHG) and the file viewer
// (FILEVIEW); each English template bears the German name followed by "_ALT". Texts are
// Windows-1252.
#pragma once

#include <vector>

#include "platform/user/dialog_template.h"

namespace installer::resources {

std::vector<DialogTemplate> InstallerDialogTemplates();

// The style of the main dialog: popup, visible, caption, system menu, minimise box, set font.
inline constexpr DWORD kMainDialogStyle = 0x90CA0040;

}  // namespace installer::resources
