// What the installer's parts agree on whatever the run: the dialog template names of each
// language, the exit statuses, and the way a fatal error ends the program at once. What one run
// knows is its session (install_session.h).
#pragma once

#include <string>

#include "platform/user/program_end.h"

namespace installer {

// The template name of each installer dialog in the chosen language (at most 19 characters).
struct DialogTemplateNameSet {
    std::string MainDialog;       // TESSARO
    std::string InstallOptions;   // INSTOPT
    std::string OptionFiles;      // INSTOPT1
    std::string Overwrite;        // OVDLG
    std::string AskForIniChange;  // ASKFORCHGINI
    std::string MakeIniChange;    // MK_INICHG
    std::string FileView;         // FILEVIEW
};

// The exit statuses a script can rely on.
inline constexpr int kExitInstalled = 0;          // kStrInstalled was shown
inline constexpr int kExitFatal = 1;              // a fatal error ended the program
inline constexpr int kExitHeadlessEnded = 2;      // the headless frontend ended the run
inline constexpr int kExitLeftBeforeInstall = 3;  // the user left before any installation started
inline constexpr int kExitNotCompleted = 4;       // kStrNotCompleted was shown

// The German names (TESSARO, ...) or the English ones (TESSARO_ALT, ...).
DialogTemplateNameSet TemplateNamesFor(bool german);

// The exit code of a fatal end. Windows' original returned 0 here; an unattended install that
// could not finish must tell its caller, so ours returns 1.
inline constexpr int kFatalExitCode = 1;

// Ends the program at once with `code`, without the shut-down steps (a missing script, no memory).
[[noreturn]] inline void EndProgram(int code = kFatalExitCode) {
    throw platform::ProgramEnd(code);
}

}  // namespace installer
