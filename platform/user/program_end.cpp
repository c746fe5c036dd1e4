/*
 * Runs a program's entry point and turns a ProgramEnd thrown inside it into the returned exit
 * code.
 */
#include "platform/user/program_end.h"

namespace platform {

int RunWinMain(WinMainProc winMain, HINSTANCE instance, HINSTANCE previous, const char* commandLine,
               int show) {
    try {
        return winMain(instance, previous, commandLine, show);
    } catch (const ProgramEnd& end) {
        return end.Code();
    }
}

}  // namespace platform
