/*
 * Builds and registers the installer module's resources and reads its strings back. Each text
 * enters one table twice, German under its id and English under id plus kEnglishOffset;
 * LoadInstallerString adds the session's language offset to reach the right one.
 */
#include "installer/resources/installer_resources.h"

#include <vector>

#include "installer/resources/dialog_templates.h"
#include "installer/resources/string_texts.h"
#include "installer/resources/tessaro_icon.h"
#include "platform/base/codepage.h"
#include "platform/user/dialog_template.h"
#include "platform/user/environment.h"
#include "platform/user/icon.h"
#include "platform/user/message_box.h"

namespace installer::resources {

StringTable InstallerStringTable() {
    StringTable table;
    for (const StringText& text : InstallerStringTexts()) {
        table[static_cast<UINT>(text.id)] = codepage::Utf8ToAnsi(text.german);
        table[static_cast<UINT>(text.id + kEnglishOffset)] = codepage::Utf8ToAnsi(text.english);
    }
    return table;
}

HINSTANCE AnnounceInstallerModule(std::string_view programPath) {
    // AddModule must come first: its instance handle is what the dialog templates and the icon are
    // attached to.
    const HINSTANCE instance = AddModule(kModuleName, programPath, InstallerStringTable());
    AddDialogTemplates(instance, InstallerDialogTemplates());
    AddModuleIcon(instance, kIconName, IconPixels(TessaroIcon()));
    return instance;
}

std::string LoadInstallerString(const InstallSession& session, UINT id, int limit) {
    // One extra character holds the terminating zero; LoadString copies at most limit characters
    // and returns the count copied, so a longer text is cut to limit characters.
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1);
    const int length = LoadString(session.instance, static_cast<UINT>(id + session.languageOffset),
                                  buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void ShowWarning(const InstallSession& session, HWND owner, UINT id) {
    const std::string text = LoadInstallerString(session, id, kWarningLimit);
    MessageBeep(kWarningBeep);
    MessageBox(owner, text.c_str(), kWarningCaption, kWarningBoxType);
}

}  // namespace installer::resources
