#include "installer/startup/language.h"

#include "installer/script/script_values.h"
#include "platform/user/message_box.h"

namespace installer::startup {

bool ChoosesGerman(std::string_view setLanguage, std::string_view winIniLanguage) {
    if (script::EqualIgnoringAsciiCase(setLanguage, "DETECT"))
        return script::EqualIgnoringAsciiCase(winIniLanguage, "DEU");
    return script::EqualIgnoringAsciiCase(setLanguage, "DEU");
}

void SelectLanguage(InstallSession& session, bool german) {
    session.languageOffset = german ? 0 : 100;
    session.dialogTemplateNames = TemplateNamesFor(german);
    // The system's labels of the message boxes' buttons speak the run's language too.
    platform::SetGermanMessageBoxes(german);
}

}  // namespace installer::startup
