// The follow-up programs of the script (ConfigProgramName1 before the installation,
// ConfigProgramName2 after it), started without waiting for them.
#pragma once

namespace installer::ui {

class MainDialog;

// Starts follow-up program `k` (1 or 2) of the script; a program that cannot be started shows
// kStrCannotStartProgram with its command line, and the installation goes on.
void StartFollowUpProgram(MainDialog& dialog, int k);

}  // namespace installer::ui
