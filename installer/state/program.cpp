/*
 * Builds each language's dialog template names by adding a suffix to every base name.
 */
#include "installer/state/program.h"

namespace installer {

DialogTemplateNameSet TemplateNamesFor(bool german) {
    // English appends "_ALT" to each base name, so TESSARO becomes TESSARO_ALT, while German keeps
    // the bare name.
    const char* suffix = german ? "" : "_ALT";
    const auto name = [&](const char* base) { return std::string(base) + suffix; };
    return {name("TESSARO"),      name("INSTOPT"),   name("INSTOPT1"), name("OVDLG"),
            name("ASKFORCHGINI"), name("MK_INICHG"), name("FILEVIEW")};
}

}  // namespace installer
