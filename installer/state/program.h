// Program-wide values of the installer that the start-up sets and every part reads: the instance,
// the language and the dialog template names of that language, the setup script, the main
// window, the run's flags, and the way a fatal error ends the program at once.
//
// They live in one object, installer::ProgramState(); ResetProgramState() replaces it with a fresh
// one (a new run of the program in the process, or a test). The names the installer's parts use
// (hInstance, SetupScript, ...) are references to its fields.
#pragma once

#include <string>

#include "installer/state/option_choice.h"
#include "installer/state/setup_script_record.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/program_end.h"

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

namespace installer {

// The exit statuses a script can rely on.
inline constexpr int kExitInstalled = 0;          // kStrInstalled was shown
inline constexpr int kExitFatal = 1;              // a fatal error ended the program
inline constexpr int kExitHeadlessEnded = 2;      // the headless frontend ended the run
inline constexpr int kExitLeftBeforeInstall = 3;  // the user left before any installation started
inline constexpr int kExitNotCompleted = 4;       // kStrNotCompleted was shown

// The German names (TESSARO, ...) or the English ones (TESSARO_ALT, ...).
DialogTemplateNameSet TemplateNamesFor(bool german);

// The program-wide flags of an installation run.
struct RunFlags {
    BOOL InstallRunning = FALSE;
    BOOL CancelRequested = FALSE;
    BOOL StopRequested = FALSE;
    BOOL FollowUpStarted = FALSE;
    UINT CurrentDiskCopy = 1;
    std::string TargetDirectoryCopy;
};

// The introduction video while it is open (installer/ui/presentation).
struct IntroVideoState {
    UINT VideoDevice = 0;  // its MCI device id
    bool VideoOpen = false;
    bool VideoPlaying = false;
    HWND VideoWindow{};
    RECT VideoRect{};
    // The window that was widened for the video beside its controls: a later video of the run
    // is placed where it stood, instead of widening the dialog once more.
    HWND WidenedOwner{};
};

struct ProgramValues {
    // The installer's instance handle; every string, dialog and resource is loaded through it.
    HINSTANCE instance{};
    // 0 for German, 100 for English: added to the id of every text loaded from the string table.
    WORD languageOffset = 0;
    DialogTemplateNameSet dialogTemplateNames = TemplateNamesFor(true);
    SetupScriptRecord setupScript;
    // The CTL3D library while it is loaded and registered (SetupScript.UseCtl3D says so).
    HINSTANCE ctl3dLibrary{};
    // The window handle of the main dialog, owner of most message boxes.
    HWND mainWindowHandle{};
    // The client rectangles of the lamps, recorded at every paint.
    RECT copyLampRect{};
    RECT decompressLampRect{};
    // Whether the help window was opened (the close check tells the help program to quit).
    BOOL helpWindowOpened = FALSE;
    RunFlags run;
    // The installation options the user chose (the main dialog starts with every line selected).
    OptionChoice options;
    // The status the program ends with when it ends normally; set by the run as it goes.
    int runExitStatus = kExitLeftBeforeInstall;
    IntroVideoState video;
};

ProgramValues& ProgramState();
// Replaces every program-wide value with its initial one.
void ResetProgramState();

// The exit code of a fatal end. Windows' original returned 0 here; an unattended install that
// could not finish must tell its caller, so ours returns 1.
inline constexpr int kFatalExitCode = 1;

// Ends the program at once with `code`, without the shut-down steps (a missing script, no memory).
[[noreturn]] inline void EndProgram(int code = kFatalExitCode) {
    throw platform::ProgramEnd(code);
}

}  // namespace installer

// The names of the program-wide values.
extern HINSTANCE& hInstance;
extern WORD& LanguageOffset;
extern DialogTemplateNameSet& DialogTemplateNames;
extern SetupScriptRecord& SetupScript;
extern HINSTANCE& Ctl3dLibrary;
extern HWND& MainWindowHandle;
extern RECT& CopyLampRect;
extern RECT& DecompressLampRect;
extern BOOL& HelpWindowOpened;
extern BOOL& InstallRunning;
extern BOOL& CancelRequested;
extern BOOL& StopRequested;
extern BOOL& FollowUpStarted;
extern UINT& CurrentDiskCopy;
extern std::string& TargetDirectoryCopy;
