#include "installer/startup/language.h"

#include "installer/startup/script_values.h"

HINSTANCE hInstance{};
WORD LanguageOffset = 0;
DialogTemplateNameSet DialogTemplateNames = installer::TemplateNamesFor(true);

namespace installer {

bool ChoosesGerman(std::string_view setLanguage, std::string_view winIniLanguage) {
    if (EqualIgnoringAsciiCase(setLanguage, "DETECT"))
        return EqualIgnoringAsciiCase(winIniLanguage, "DEU");
    return EqualIgnoringAsciiCase(setLanguage, "DEU");
}

DialogTemplateNameSet TemplateNamesFor(bool german) {
    const char* suffix = german ? "" : "_ALT";
    const auto name = [&](const char* base) { return std::string(base) + suffix; };
    return {name("TESSARO"),      name("INSTOPT"),   name("INSTOPT1"), name("OVDLG"),
            name("ASKFORCHGINI"), name("MK_INICHG"), name("FILEVIEW")};
}

void SelectLanguage(bool german) {
    LanguageOffset = german ? 0 : 100;
    DialogTemplateNames = TemplateNamesFor(german);
}

}  // namespace installer
