// WinExec on the machine. The program is the command line's first word (".EXE" added when it has
// no extension); the rest is its arguments.
//  - A program that does not exist on the machine fails with DOS's "file not found" (2), or
//    "path not found" (3) for a missing directory or drive, whatever the rules below say.
//  - A program named in machine.ini's [Programs] section, by its DOS path or by its bare name,
//    runs as the host command given there, with the arguments added as separate words (never
//    through a shell), without waiting:
//        [Programs]
//        SETUP.EXE=/usr/bin/xmessage setup
//        C:\APP\CONFIG.EXE=/opt/tools/config --quiet
//  - PLOVER.EXE is our group maker: the program "plover" beside the running program runs on the
//    same machine (the same machine options), with the arguments after "--" and, when the
//    command names its drive, the program's DOS path as its --program (where PLOVER.INI lies).
//  - Any other program is recorded as started.
// Every start is reported to the frontend (the transcript records it).
#pragma once

#include "platform/base/win_types.h"

// Show states of WinExec and ShowWindow are accepted and not used by the machine's programs.
// Returns a value above 31 when the program was started, the DOS error otherwise.
UINT WinExec(const char* commandLine, UINT show);
