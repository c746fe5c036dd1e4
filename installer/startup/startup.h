// The installer's entry point: refuses a second copy, reads the four early keys of the script,
// installs CTL3D when asked, starts the start sound, chooses the language, probes the video
// device, runs the application until its main dialog is gone, and shuts down.
#pragma once

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::startup {

// The entry point with the arguments Windows gives a program. `previous` is not null when another
// copy of the installer runs. Returns the exit code: the application's status, 0 for a refused
// second copy, 1 for a fatal end (a missing script). A fatal end deeper in the run (no memory, a
// damaged archive) ends it through platform::ProgramEnd (run it with platform::RunWinMain).
int TessaroMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);

// The same run, but Ok only plans the installation and prints the plan on standard output (as
// text, or as one JSON document): nothing is written to the machine (no CTL3D library, no start
// sound, no file, directory, group or configuration change). Returns 0 when the run would install
// everything, 1 when it would not (the reasons on standard error), or the status of a run that
// ends before Ok.
int TessaroPlanMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);
int TessaroPlanJsonMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);

}  // namespace installer::startup
