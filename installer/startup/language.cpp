#include "installer/startup/language.h"

#include "installer/script/script_values.h"
#include "platform/user/message_box.h"

namespace installer {

bool ChoosesGerman(std::string_view setLanguage, std::string_view winIniLanguage) {
    if (EqualIgnoringAsciiCase(setLanguage, "DETECT"))
        return EqualIgnoringAsciiCase(winIniLanguage, "DEU");
    return EqualIgnoringAsciiCase(setLanguage, "DEU");
}

void SelectLanguage(InstallSession& session, bool german) {
    session.languageOffset = german ? 0 : 100;
    session.dialogTemplateNames = TemplateNamesFor(german);
    // The system's labels of the message boxes' buttons speak the run's language too.
    platform::SetGermanMessageBoxes(german);
}

}  // namespace installer
