// The start-up on a test machine, in this process: the second copy, the Windows version, the
// language, CTL3D, the start sound, the video probe and the shut-down.
#include "installer/startup/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "installer/script/setup_script.h"
#include "installer/state/install_session.h"
#include "installer/ui/main_dialog.h"
#include "platform/machine/mci.h"
#include "platform/machine/multimedia_log.h"
#include "platform/user/dialog.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_queue.h"
#include "platform/user/task.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::TempFolder;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

// Each test starts with an empty record of platform calls, so Calls sees only this run's. The
// fields are filled only if a main dialog opens, so defaults such as an empty shownTemplate_ show
// that none did.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::ClearStandInCalls(); }

    // Runs the installer and closes the main dialog (whichever language) when it waits; the
    // record and the session's start-up facts are copied while the dialog is open.
    int RunAndCancel() {
        // Handlers are set for both template names because the language decides which one opens.
        // Whichever appears is recorded and its session copied, and Cancel is pressed so Run can
        // return.
        for (const char* name : {"TESSARO", "TESSARO_ALT"})
            automation_.OnDialog(name, [this, name](HWND dialog) {
                shownTemplate_ = name;
                TakeSession();
                automation_.Press(dialog, IDCANCEL);
            });
        return machine_.Run();
    }
    // Copies the record plus the facts the checks need after the run: the language offset, whether
    // the task's message boxes are German, and whether CTL3D loaded.
    void TakeSession() {
        const InstallSession& session = ui::TheMainDialog()->Session();
        script_ = session.Script();
        languageOffset_ = session.languageOffset;
        germanMessageBoxes_ = platform::CurrentTask().germanMessageBoxes;
        ctl3dLoaded_ = session.Ctl3dLoaded();
    }

    // Details of every recorded call to the named function, in call order.
    std::vector<std::string> Calls(const std::string& function) const {
        std::vector<std::string> details;
        for (const platform::StandInCall& call : platform::StandInCalls())
            if (call.function == function) details.push_back(call.details);
        return details;
    }

    frontend::Automation automation_;
    InstallerMachine machine_;
    std::string shownTemplate_;
    SetupScriptRecord script_;
    // Starts at a value neither language uses (0 or 100), so it is plain when no dialog ran.
    WORD languageOffset_ = 0xFFFF;
    bool germanMessageBoxes_ = false;
    bool ctl3dLoaded_ = false;
};

// With the handle passed to Run, the installer refuses in German although the script says ENG. It
// shows one message and one beep, returns 0 and opens no main dialog.
TEST_F(StartupTest, SecondCopyIsRefusedInGermanWithZero) {
    machine_.Script("[Allgemein]\nSetLanguage=ENG\n");
    automation_.OnMessageBox("einmal", [&](HWND box) { automation_.Press(box, IDOK); });
    EXPECT_EQ(machine_.Run(HandleFromWord<HINSTANCE>(0x0100)), 0);
    ASSERT_EQ(automation_.Log().Lines().size(), 1u);
    EXPECT_EQ(automation_.Log().Lines()[0],
              R"({"event":"message","caption":"Installation","text":"Installation kann nur )"
              R"(einmal ausgeführt werden !","buttons":"OK"})");
    EXPECT_EQ(automation_.Frontend().Beeps(), 1);
    EXPECT_TRUE(shownTemplate_.empty());
}

// Without a script the German message comes with an empty caption and the run ends with
// kFatalExitCode before any main dialog.
TEST_F(StartupTest, MissingScriptShowsGermanString26AndEndsWithOne) {
    automation_.OnMessageBox("install.ini", [&](HWND box) { automation_.Press(box, IDOK); });
    EXPECT_EQ(machine_.Run(), kFatalExitCode);
    ASSERT_FALSE(automation_.Log().Lines().empty());
    EXPECT_EQ(automation_.Log().Lines()[0],
              R"({"event":"message","caption":"","text":"Die Konfigurationsdatei install.ini )"
              R"(konnte nicht gefunden werden !\nProgramm wird abgebrochen.","buttons":"OK"})");
    EXPECT_TRUE(shownTemplate_.empty());
}

// A null winIni means no WIN.INI is written at all, unlike an empty value.
struct LanguageCase {
    const char* setLanguage;
    const char* winIni;  // sLanguage, or null for no WIN.INI
    const char* templateName;
};

class StartupLanguageTest : public StartupTest,
                            public ::testing::WithParamInterface<LanguageCase> {};

// Besides the template, the language sets languageOffset, 0 for German and 100 for English, and
// the language of the task's message boxes.
TEST_P(StartupLanguageTest, ChoosesTheTemplates) {
    machine_.Script(std::string("[Allgemein]\nSetLanguage=") + GetParam().setLanguage + "\n");
    if (GetParam().winIni)
        machine_.WinIni(std::string("[intl]\nsLanguage=") + GetParam().winIni + "\n");
    // Cancelling at the main dialog ends the run with kExitLeftBeforeInstall.
    EXPECT_EQ(RunAndCancel(), kExitLeftBeforeInstall);
    EXPECT_EQ(shownTemplate_, GetParam().templateName);
    const bool german = std::string(GetParam().templateName) == "TESSARO";
    EXPECT_EQ(languageOffset_, german ? 0 : 100);
    EXPECT_EQ(germanMessageBoxes_, german) << "the message boxes' buttons speak the language";
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupLanguageTest,
                         ::testing::Values(LanguageCase{"DEU", nullptr, "TESSARO"},
                                           LanguageCase{"deu", "enu", "TESSARO"},
                                           LanguageCase{"ENG", "deu", "TESSARO_ALT"},
                                           LanguageCase{"ENU", nullptr, "TESSARO_ALT"},
                                           LanguageCase{"", nullptr, "TESSARO_ALT"},
                                           LanguageCase{"DETECT", "deu", "TESSARO"},
                                           LanguageCase{"detect", "enu", "TESSARO_ALT"},
                                           LanguageCase{"Detect", nullptr, "TESSARO_ALT"}));

// An [Allgemein] section without SetLanguage picks German, whereas an empty SetLanguage= picks
// English.
TEST_F(StartupTest, NoSetLanguageKeyMeansGerman) {
    machine_.Script("[Allgemein]\n");
    RunAndCancel();
    EXPECT_EQ(shownTemplate_, "TESSARO");
}

// The script's directory X is dropped and the sound is looked for beside the installer in A:.
// PlayWav=1 plays it with flags 1, and at shut-down a null name with flags 0 stops it.
TEST_F(StartupTest, StartSoundOnceFromTheInstallersFolderThenStopped) {
    machine_.Script("[Allgemein]\nWavDateiName=X\\HALLO.WAV\nPlayWav=1\n");
    RunAndCancel();
    const std::vector<std::string> calls = Calls("SNDPLAYSOUND");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].starts_with(R"("A:\HALLO.WAV", flags 1)")) << calls[0];
    EXPECT_TRUE(calls[1].starts_with("null, flags 0")) << calls[1];
}

// Any PlayWav other than 1, 0 included, starts the default waver.wav with flags 9, which adds
// SND_LOOP (8) to the flags 1 of a single play.
TEST_F(StartupTest, PlayWavOtherThanOneLoops) {
    for (const char* playWav : {"0", "2"}) {
        // Each pass runs a whole installer, so the recorded calls are cleared to keep only this
        // pass's.
        platform::ClearStandInCalls();
        machine_.Script(std::string("[Allgemein]\nPlayWav=") + playWav + "\n");
        RunAndCancel();
        const std::vector<std::string> calls = Calls("SNDPLAYSOUND");
        ASSERT_FALSE(calls.empty());
        EXPECT_TRUE(calls[0].starts_with(R"("A:\waver.wav", flags 9)")) << calls[0];
    }
}

// The CTL3DV2.DL_ on disk 1 ends up in the system folder as CTL3DV2.DLL with the same bytes here,
// and is then loaded and registered. The dialog is subclassed, one colour change is passed on, and
// the library is unregistered at the end, in exactly that order.
TEST_F(StartupTest, Ctl3dCopiedLoadedRegisteredAndReleased) {
    machine_.File("disk1/CTL3DV2.DL_", "stand-in library bytes");
    machine_.Script("[Allgemein]\nUseCtl3D=1\nRot=0\nGruen=0\nBlau=128\n");
    automation_.OnDialog("TESSARO", [&](HWND dialog) {
        TakeSession();
        // The background is left to CTL3D: the script's colour does not show.
        EXPECT_NE(automation_.Pixel(dialog, 2, 2), RGB(0, 0, 128));
        // Sending WM_SYSCOLORCHANGE to the open dialog causes the single CTL3DCOLORCHANGE call
        // counted below.
        SendMessage(dialog, WM_SYSCOLORCHANGE, 0, 0);
        automation_.Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(machine_.Run(), kExitLeftBeforeInstall);
    EXPECT_EQ(Calls("CTL3DCOLORCHANGE").size(), 1u);
    EXPECT_EQ(TempFolder::Read(machine_.Path("c/WINDOWS/SYSTEM/CTL3DV2.DLL")),
              "stand-in library bytes");
    EXPECT_EQ(script_.UseCtl3D, 1);
    EXPECT_TRUE(ctl3dLoaded_);
    EXPECT_EQ(Calls("CTL3DREGISTER").size(), 1u);
    EXPECT_EQ(Calls("CTL3DAUTOSUBCLASS").size(), 1u);
    EXPECT_EQ(Calls("CTL3DSUBCLASSDLGEX").size(), 1u);
    EXPECT_EQ(Calls("CTL3DUNREGISTER").size(), 1u);
    // Only CTL3D calls are kept, in recorded order, to check their sequence.
    std::vector<std::string> order;
    for (const platform::StandInCall& call : platform::StandInCalls())
        if (call.function.starts_with("CTL3D")) order.push_back(call.function);
    EXPECT_EQ(order,
              (std::vector<std::string>{"CTL3DREGISTER", "CTL3DAUTOSUBCLASS", "CTL3DSUBCLASSDLGEX",
                                        "CTL3DCOLORCHANGE", "CTL3DUNREGISTER"}));
}

// Without the library file the run goes on: nothing is registered or unregistered.
TEST_F(StartupTest, Ctl3dMissingRunsWithoutItSilently) {
    machine_.Script("[Allgemein]\nUseCtl3D=1\n");
    EXPECT_EQ(RunAndCancel(), kExitLeftBeforeInstall);
    // The script asked for it; the session knows it is not there.
    EXPECT_EQ(script_.UseCtl3D, 1);
    EXPECT_FALSE(ctl3dLoaded_);
    EXPECT_TRUE(Calls("CTL3DREGISTER").empty());
    EXPECT_TRUE(Calls("CTL3DUNREGISTER").empty());
    EXPECT_EQ(automation_.Log().Lines().size(), 1u);  // the main dialog and no message
}

// The memory limit is reset right after Run and before the checks, so a failed assertion cannot
// leave it set. The English message shows because of SetLanguage=ENG, and neither main dialog
// opens.
TEST_F(StartupTest, NoMemoryWhileTheMainDialogLoadsTheScriptEndsWithOne) {
    machine_.Script("[Allgemein]\nSetLanguage=ENG\n[Programmgruppe]\nGruppeAnlegen=1\n");
    platform::SetGlobalMemoryLimit(4000);
    automation_.OnMessageBox("memory", [&](HWND box) { automation_.Press(box, IDOK); });
    const int code = machine_.Run();
    platform::SetGlobalMemoryLimit(0);
    EXPECT_EQ(code, kFatalExitCode);
    ASSERT_FALSE(automation_.Log().Lines().empty());
    EXPECT_EQ(automation_.Log().Lines()[0],
              R"({"event":"message","caption":"Installation","text":"Not enough memory !",)"
              R"("buttons":"OK"})");
    EXPECT_TRUE(shownTemplate_.empty());
    // A null handle from FindDialog confirms the English main dialog was never created, not merely
    // left without a handler.
    EXPECT_TRUE(IsNull(automation_.FindDialog("TESSARO_ALT")));
}

// On version 0x0003 the script's SetLanguage=DEU and UseCtl3D are not acted on. English is chosen,
// no sound plays, and CTL3D is neither registered nor copied.
TEST_F(StartupTest, Windows30SkipsScriptKeysCtl3dAndSound) {
    machine_.WindowsVersion(0x0003);
    machine_.File("disk1/CTL3DV2.DL_", "bytes");
    machine_.Script("[Allgemein]\nSetLanguage=DEU\nUseCtl3D=1\n");
    EXPECT_EQ(RunAndCancel(), kExitLeftBeforeInstall);
    EXPECT_EQ(shownTemplate_, "TESSARO_ALT");
    EXPECT_TRUE(Calls("SNDPLAYSOUND").empty());
    EXPECT_TRUE(Calls("CTL3DREGISTER").empty());
    EXPECT_FALSE(std::filesystem::exists(machine_.Path("c/WINDOWS/SYSTEM/CTL3DV2.DLL")));
}

// Even the missing-script message is English on this version, where the German machine above shows
// German.
TEST_F(StartupTest, Windows30ReportsAMissingScriptInEnglish) {
    machine_.WindowsVersion(0x0003);
    automation_.OnMessageBox("install.ini", [&](HWND box) { automation_.Press(box, IDOK); });
    EXPECT_EQ(machine_.Run(), kFatalExitCode);
    ASSERT_FALSE(automation_.Log().Lines().empty());
    EXPECT_NE(automation_.Log().Lines()[0].find("Could not find configuration file"),
              std::string::npos);
}

// The probe opens the device through MCI; where the device exists, VideoName is kept.
TEST_F(StartupTest, VideoProbeKeepsTheNameWhereTheDeviceExists) {
    machine_.Script("[Allgemein]\nVideoName=FILM.AVI\n");
    RunAndCancel();
    EXPECT_EQ(script_.VideoName, "FILM.AVI");
    ASSERT_FALSE(Calls("MCI_OPEN").empty());
}

// Closing the main dialog with WM_CLOSE instead of Cancel still ends with kExitLeftBeforeInstall.
// The probed device is closed once and no MCI device stays open.
TEST_F(StartupTest, CloseWithAVideoNamedClosesTheProbedDevice) {
    machine_.Script("[Allgemein]\nVideoName=FILM.AVI\n");
    automation_.OnDialog("TESSARO", [&](HWND dialog) { PostMessage(dialog, WM_CLOSE, 0, 0); });
    EXPECT_EQ(machine_.Run(), kExitLeftBeforeInstall);
    EXPECT_EQ(Calls("MCI_CLOSE").size(), 1u);
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
}

// The machine's settings take away the avivideo device, so the probe fails and the name is emptied
// without any message box.
TEST_F(StartupTest, VideoProbeWithoutDeviceEmptiesTheName) {
    machine_.Settings("[Devices]\navivideo=0\n");
    machine_.Script("[Allgemein]\nVideoName=FILM.AVI\n");
    RunAndCancel();
    EXPECT_EQ(script_.VideoName, "");
    for (const std::string& line : automation_.Log().Lines())
        EXPECT_EQ(line.find("\"event\":\"message\""), std::string::npos) << line;
}

}  // namespace
}  // namespace installer::testing
