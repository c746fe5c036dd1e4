/*
 * Builds a fresh session in which every option line starts selected; the other fields keep their
 * declared defaults.
 */
#include "installer/state/install_session.h"

namespace installer {

OptionChoice FreshOptionChoice() {
    OptionChoice choice;
    for (auto& option : choice.LineSelected) option.fill(1);
    return choice;
}

InstallSession::InstallSession(HINSTANCE instanceHandle)
    : instance(instanceHandle), options(FreshOptionChoice()) {}

}  // namespace installer
