/*
 * Reports every WinHelp call to the frontend with the file, the command's name and whether it
 * succeeded. Success means the file can be found through OpenFile with OF_EXIST, unless the
 * command is HELP_QUIT.
 */
#include "platform/machine/win_help.h"

#include <string>

#include "platform/user/frontend.h"
#include "platform/machine/win_files.h"

namespace {

std::string CommandName(UINT command) {
    switch (command) {
        case HELP_CONTEXT:
            return "HELP_CONTEXT";
        case HELP_QUIT:
            return "HELP_QUIT";
        case HELP_INDEX:
            return "HELP_INDEX";
        case HELP_HELPONHELP:
            return "HELP_HELPONHELP";
        case HELP_KEY:
            return "HELP_KEY";
        default:
            // An unknown command is named by its decimal number, so 0x0105 shows as "261".
            return std::to_string(command);
    }
}

}  // namespace

BOOL WinHelp(HWND, const char* helpFile, UINT command, DWORD) {
    const std::string file = helpFile ? helpFile : "";
    bool opened = true;
    // HELP_QUIT never looks at the file, so it succeeds even with an empty or missing name.
    if (command != HELP_QUIT) {
        OFSTRUCT info;
        // An empty name fails without calling OpenFile.
        opened = !file.empty() && OpenFile(file.c_str(), &info, OF_EXIST) != HFILE_ERROR;
    }
    platform::CurrentFrontend().HelpCalled(file, CommandName(command), opened);
    return opened ? TRUE : FALSE;
}
