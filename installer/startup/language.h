// The choice of the user-interface language and what it decides: the offset of every text and
// the names of the dialog templates.
#pragma once

#include <string_view>

#include "installer/state/install_session.h"

namespace installer::startup {

// German when `setLanguage` is "DEU", or when it is "DETECT" and WIN.INI's sLanguage is "DEU"
// (both compared without regard to the case of A to Z); English otherwise.
bool ChoosesGerman(std::string_view setLanguage, std::string_view winIniLanguage);

// Sets the session's language offset, dialog template names and message boxes' button labels
// for the language.
void SelectLanguage(InstallSession& session, bool german);

// Whether a GetVersion word (major version in the low byte) is Windows 3.1 or later, where the
// start-up probes the script, CTL3D and the sound.
inline bool HasWindows31Features(WORD version) {
    return version >= 0x0136;
}

}  // namespace installer::startup
