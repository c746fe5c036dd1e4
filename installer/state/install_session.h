// What one run of the installer knows: the installer's module and language, the setup script as
// read, the state of the installation run and its flags, the option choice, the main window's
// lamps and the introduction media. The application object owns the session; every part is
// handed it (or finds it through its dialog) instead of reaching for program-wide values, so two
// runs in one process never see each other's state.
#pragma once

#include <optional>
#include <string>

#include "installer/state/option_choice.h"
#include "installer/state/program.h"
#include "installer/state/run_state.h"
#include "installer/state/setup_script_record.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer {

// The flags of an installation run.
struct RunFlags {
    BOOL InstallRunning = FALSE;
    BOOL CancelRequested = FALSE;
    BOOL StopRequested = FALSE;
    BOOL FollowUpStarted = FALSE;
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

// The introduction bitmap while it is loaded (installer/ui/presentation).
struct IntroBitmapState {
    HGLOBAL DibHeader{};
    HGLOBAL DibImage{};
    HPALETTE DibPalette{};
    HBITMAP DibBitmap{};
    bool DibReady = false;
};

// A run that only plans the installation: it writes nothing, and prints what the installation
// would do, as text or as JSON.
struct PlanRequest {
    bool json = false;
    // Where the plan reads the setup script of disk 1 while a later disk is in the drive (the run
    // reads the copy it placed in the target, which a plan never writes).
    std::string firstDiskScript;
};

class InstallSession {
  public:
    // A fresh session of the installer module `instance`: German, no script read, every option
    // line selected.
    explicit InstallSession(HINSTANCE instance);
    InstallSession(const InstallSession&) = delete;
    InstallSession& operator=(const InstallSession&) = delete;

    // The installer's instance handle; every string, dialog and resource is loaded through it.
    HINSTANCE instance{};
    // 0 for German, 100 for English: added to the id of every text loaded from the string table.
    WORD languageOffset = 0;
    DialogTemplateNameSet dialogTemplateNames = TemplateNamesFor(true);

    // The setup script as read (installer/script): the reader hands it over when it is done, and
    // it stays as it was read for the rest of the run.
    const SetupScriptRecord& Script() const { return script_; }
    void TakeScript(SetupScriptRecord script) { script_ = std::move(script); }

    // The CTL3D library while it is loaded and registered; null when the script did not ask for
    // it or it could not be loaded.
    HINSTANCE ctl3dLibrary{};
    bool Ctl3dLoaded() const { return !IsNull(ctl3dLibrary); }
    // The start-up's probe found no "avivideo" device: the script's video is then not played.
    bool videoDeviceMissing = false;

    // The window handle of the main dialog, owner of most message boxes.
    HWND mainWindow{};
    // The client rectangles of the lamps, recorded at every paint.
    RECT copyLampRect{};
    RECT decompressLampRect{};
    // Whether the help window was opened (the close check tells the help program to quit).
    BOOL helpWindowOpened = FALSE;

    RunState run;
    RunFlags flags;
    // The installation options the user chose.
    OptionChoice options;
    // "Overwrite all" was answered: no file of the rest of the run is asked about.
    bool overwriteAll = false;
    // Whether a file about to be replaced is asked about (AskForOverwrite, until "Overwrite all").
    bool AsksBeforeOverwrite() const { return script_.AskForOverwrite != 0 && !overwriteAll; }
    // The status the program ends with when it ends normally; set by the run as it goes.
    int runExitStatus = kExitLeftBeforeInstall;

    // Set when the run only plans the installation.
    std::optional<PlanRequest> plan;

    IntroVideoState video;
    IntroBitmapState bitmap;

  private:
    SetupScriptRecord script_;
};

// A fresh choice with every line selected.
OptionChoice FreshOptionChoice();

}  // namespace installer
