// The options and the overwrite question in the install run: defaults, the options dialog, the
// detail dialog, the fixed list, the sizes taken off the total, Overwrite all and Cancel; and
// pictures of the three dialogs in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "installer/engine/install_options.h"
#include "installer/state/ids.h"
#include "platform/base/codepage.h"
#include "platform/user/dialog.h"
#include "testkit/stored_archive.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::Pattern;
using testkit::Piece;
using testkit::PressLine;
using testkit::SetLine;
using testkit::StoredArchive;
using testkit::WholeVolume;
using testkit::tessaro::InstallationDisks;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

constexpr char kDone[] =
    "[Message Diskette]\nInsert=next\nPress=OK\n"
    "[Message Erfolgreich]\nPress=OK\n";

// Two options on two disks, a fixed list with a Windows-directory entry and a substring match.
std::string OptionScript(std::string_view language = "DEU") {
    return "[Allgemein]\nSetLanguage=" + std::string(language) +
           "\n[Installation]\nZielverzeichnis=C:\\APP\nAnzahlDisks=2\nInstallgroesse=300000\n"
           "[InstallOptions]\nEnableOptions=1\nOptionCount=2\n"
           "Opt1Text=Programm,1\nOpt1ButtonText=Dateien...\n"
           "Opt1Files1=Programmdateien,PROG.EXE PROG.DLL\nOpt1Files2=Hilfe,PROG.HLP\n"
           "Opt2Text=Beispiele,0\nOpt2ButtonText=Dateien...\nOpt2Files1=Beispiele,BSP1.TXT "
           "BSP2.TXT\n"
           "Opt2Size=100\n"
           "File=XA.DLL,HELPER.DLL\nDir=,WINDOWS\n";
}

void OptionDisks(InstallerMachine& m, std::string_view language = "DEU") {
    m.Script(OptionScript(language));
    m.DiskFile(1, "PROG.EXE", "exe");
    m.DiskFile(1, "PROG.DLL", "dll");
    m.DiskFile(1, "OTHER.TXT", "not named anywhere");
    m.DiskFile(1, "A.DLL", "listed inside XA.DLL");
    // On the second disk the options are looked up in the script placed in the target.
    m.DiskFile(2, "PROG.HLP", "help");
    m.DiskFile(2, "BSP1.TXT", "b1");
    m.DiskFile(2, "BSP2.TXT", "b2");
    m.DiskFile(2, "SUB/HELPER.DLL", "into the Windows directory itself");
}

TEST(OptionsRunTest, DefaultsOfTheScript) {
    InstallerMachine m(InstallationDisks(2));
    OptionDisks(m);
    EXPECT_EQ(m.Run(std::string("[Dialog TESSARO]\nPress=1\n") + kDone), 0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"A.DLL", "PROG.DLL", "PROG.EXE", "PROG.HLP"}));
    EXPECT_EQ(InstallerMachine::Read(m.C("WINDOWS/HELPER.DLL")),
              "into the Windows directory itself");
    EXPECT_FALSE(std::filesystem::exists(m.C("APP/SUB/HELPER.DLL")));
}

TEST(OptionsRunTest, OptionsSwitchedInTheDialog) {
    InstallerMachine m(InstallationDisks(2));
    OptionDisks(m);
    OptionChoice choice;  // the run's, as it ends
    EXPECT_EQ(m.Run("[Dialog TESSARO]\n" + PressLine({kOptionsButton, IDOK}) +
                        "[Dialog INSTOPT]\n" + SetLine(kOptionCheckBoxBase + 1, "0") +
                        SetLine(kOptionCheckBoxBase + 2, "1") + "Press=1\n" + kDone,
                    [&](frontend::Automation& a) {
                        a.OnMessageBox("Erfolgreich", [&](HWND box) {
                            choice = InstallerMachine::RunningSession().options;
                            a.Press(box, IDOK);
                        });
                    }),
              0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"A.DLL", "BSP1.TXT", "BSP2.TXT"}));
    EXPECT_EQ(choice.OptionState[0], 0);
    EXPECT_EQ(choice.OptionState[1], 1);
}

// Deselecting one line in the detail dialog keeps its files out while the option's other line
// still installs; the choice holds although the options dialog is left with Cancel.
TEST(OptionsRunTest, LineDeselectedInTheDetailDialog) {
    InstallerMachine m(InstallationDisks(2));
    OptionDisks(m);
    std::vector<std::string> items;
    const int code =
        m.Run("[Dialog TESSARO]\n" + PressLine({kOptionsButton, IDOK}) + "[Dialog INSTOPT]\n" +
                  PressLine({kOptionDetailButtonBase + 1, IDCANCEL}) + kDone,
              [&](frontend::Automation& a) {
                  a.OnDialog("INSTOPT1", [&](HWND d) {
                      const HWND list = GetDlgItem(d, kOptionFilesList);
                      items = a.ListItems(list);
                      a.ClickListItem(list, 0);
                      a.Press(d, IDOK);
                  });
              });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(items, (std::vector<std::string>{"Programmdateien", "Hilfe"}));
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"A.DLL", "PROG.HLP"}));
}

// Every line deselected unchecks the option's box; its files stay out.
TEST(OptionsRunTest, AllLinesDeselectedUnchecksTheOption) {
    InstallerMachine m(InstallationDisks(2));
    OptionDisks(m);
    bool unchecked = false;
    const int code = m.Run("[Dialog TESSARO]\n" + PressLine({kOptionsButton, IDOK}) + kDone,
                           [&](frontend::Automation& a) {
                               int turn = 0;
                               a.OnDialog("INSTOPT", [&a, &unchecked, turn](HWND d) mutable {
                                   if (turn++ == 0) {
                                       a.Press(d, kOptionDetailButtonBase + 1);
                                   } else {
                                       unchecked = !a.IsChecked(d, kOptionCheckBoxBase + 1);
                                       a.Press(d, IDOK);
                                   }
                               });
                               a.OnDialog("INSTOPT1", [&](HWND d) {
                                   const HWND list = GetDlgItem(d, kOptionFilesList);
                                   a.ClickListItem(list, 0);
                                   a.ClickListItem(list, 1);
                                   a.Press(d, IDOK);
                               });
                           });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(unchecked);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"A.DLL"}));
}

TEST(OptionsRunTest, UnchosenSizesComeOffTheTotal) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(OptionScript());
    LONG unchosen = 0;
    m.Run("", [&](frontend::Automation& a) {
        a.OnDialog("TESSARO", [&](HWND dialog) {
            unchosen = engine::UnchosenOptionBytes(InstallerMachine::RunningSession());
            a.Press(dialog, IDCANCEL);
        });
    });
    // Option 2 is not chosen by default: 100 KB off.
    EXPECT_EQ(unchosen, -102400);
}

struct FixedListCase {
    const char* name;
    const char* fixed;                 // the File and Dir keys
    std::vector<std::string> target;   // the files below C:\APP afterwards
    std::vector<std::string> windows;  // the files below C:\WINDOWS afterwards
};

class FixedListOrderTest : public ::testing::TestWithParam<FixedListCase> {};

// The fixed list is asked only about files that neither are the script nor were chosen by an
// option, so it moves neither: the script stays in the target, where the second disk reads the
// options, and an option's file goes to the target although the list names it too.
TEST_P(FixedListOrderTest, ItMovesOnlyWhatItChose) {
    const FixedListCase& c = GetParam();
    InstallerMachine m(InstallationDisks(2));
    m.Script(std::string("[Allgemein]\nSetLanguage=DEU\n[Installation]\nZielverzeichnis=C:\\APP\n"
                         "AnzahlDisks=2\n[InstallOptions]\nEnableOptions=1\nOptionCount=1\n"
                         "Opt1Text=Programm,1\nOpt1ButtonText=Dateien...\n"
                         "Opt1Files1=Programmdateien,PROG.EXE PROG.HLP\n") +
             c.fixed);
    m.DiskFile(1, "PROG.EXE", "exe");
    m.DiskFile(1, "HELPER.DLL", "helper");
    m.DiskFile(2, "PROG.HLP", "help");
    EXPECT_EQ(m.Run(std::string("[Dialog TESSARO]\nPress=1\n") + kDone), 0);
    EXPECT_EQ(m.Tree(), c.target);
    EXPECT_EQ(m.Tree("WINDOWS"), c.windows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedListOrderTest,
    ::testing::Values(
        // INSTALL.INI is found inside XINSTALL.INI, whose entry is the Windows directory.
        FixedListCase{"ScriptInsideAListedName",
                      "File=HELPER.DLL,XINSTALL.INI\nDir=WINDOWS,WINDOWS\n",
                      {"PROG.EXE", "PROG.HLP"},
                      {"HELPER.DLL"}},
        FixedListCase{"OptionFileListedToo",
                      "File=PROG.EXE,HELPER.DLL\nDir=WINDOWS,SYSTEM\n",
                      {"PROG.EXE", "PROG.HLP"},
                      {"SYSTEM/HELPER.DLL"}}),
    [](const auto& c) { return std::string(c.param.name); });

constexpr char kOverwriteScript[] =
    "[Allgemein]\nSetLanguage=DEU\n[Installation]\nZielverzeichnis=C:\\APP\n";

struct AnswerCase {
    const char* name;
    const char* press;   // the answer to every question
    int questions;       // how many are asked
    const char* file;    // README.TXT afterwards
    const char* member;  // M1.TXT afterwards
};

class OverwriteAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// The copy asks in mode 0, the archive reader in mode 1; Overwrite all answers both.
TEST_P(OverwriteAnswerTest, CopyAndArchiveMemberFollowTheAnswer) {
    const AnswerCase& c = GetParam();
    InstallerMachine m(InstallationDisks(1));
    m.Script(kOverwriteScript);
    m.DiskFile(1, "README.TXT", "new");
    m.DiskFile(1, "DATA/PACK.LZH", WholeVolume(StoredArchive({{"M1.TXT", "member new"}})));
    m.TargetFile("APP/README.TXT", "old");
    m.TargetFile("APP/DATA/M1.TXT", "member old");
    EXPECT_EQ(m.Run(std::string("[Dialog TESSARO]\nPress=1\n[Dialog OVDLG]\nPress=") + c.press +
                    "\n" + kDone),
              0);
    EXPECT_EQ(m.CountLines("\"event\":\"dialog\",\"template\":\"OVDLG\""), c.questions);
    // The transcript shows what the question shows: the file's two paths, and for the member
    // its size and time stamp from the archive.
    EXPECT_EQ(m.CountLines(R"({"id":101,"text":"C:\\APP\\README.TXT"})"), 1);
    EXPECT_EQ(m.CountLines(R"({"id":103,"text":"A:\\README.TXT"})"), 1);
    EXPECT_EQ(m.CountLines(R"({"id":104,"text":"10 Byte  5.3.1994  14:07:30"})"), c.questions - 1);
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/README.TXT")), c.file);
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/DATA/M1.TXT")), c.member);
}

INSTANTIATE_TEST_SUITE_P(Answers, OverwriteAnswerTest,
                         ::testing::Values(AnswerCase{"OverwriteAll", "106", 1, "new",
                                                      "member new"},
                                           AnswerCase{"Yes", "1", 2, "new", "member new"},
                                           AnswerCase{"No", "107", 2, "old", "member old"}),
                         [](const auto& c) { return std::string(c.param.name); });

// Cancel in the question stops the run and resets the dialog; a second Ok runs afresh.
TEST(OverwriteRunTest, CancelResetsTheRunForASecondOk) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(kOverwriteScript);
    m.DiskFile(1, "README.TXT", "new");
    m.TargetFile("APP/README.TXT", "old");
    std::string fieldAfterStop = "not seen";
    int mainTurns = 0;
    const int code =
        m.Run(std::string("[Dialog OVDLG]\nPress=2,1\n") + kDone, [&](frontend::Automation& a) {
            a.OnDialog("TESSARO", [&](HWND d) {
                if (mainTurns++ == 1) fieldAfterStop = a.ControlText(d, kCurrentFileControl);
                a.Press(d, IDOK);
            });
        });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(mainTurns, 2);
    EXPECT_EQ(fieldAfterStop, "");
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/README.TXT")), "new");
}

// Cancel in the question while a joined archive is unpacked: its pieces are gone, so the run
// cannot be reset for another Ok. The installation is abandoned: kStrNotCompleted and status 4.
TEST(OverwriteRunTest, CancelWhileAJoinedArchiveIsUnpackedAbandonsTheRun) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(std::string(kOverwriteScript) +
             "[ArcDateien]\nAnzahlArchive=1\nArchivdateinamen=DATA.LZH\nPfadFuerArchive=ARC\n");
    const std::string archive =
        StoredArchive({{"M1.TXT", "member new"}, {"M2.TXT", Pattern(1500, 4)}});
    m.DiskFile(1, "DATA.LZH", Piece(archive.substr(0, 1000), "DATA.0"));
    m.DiskFile(1, "DATA.0", Piece(archive.substr(1000), ""));
    m.TargetFile("APP/ARC/M1.TXT", "member old");
    EXPECT_EQ(m.Run(std::string("[Dialog TESSARO]\nPress=1,2\n[Dialog OVDLG]\nPress=2\n"
                                "[Message unvollst]\nPress=OK\n") +
                    kDone),
              4);
    EXPECT_EQ(m.CountLines("\"event\":\"dialog\",\"template\":\"OVDLG\""), 1);
    EXPECT_EQ(m.CountLines("Installation erfolgte unvollst"), 1);
    EXPECT_EQ(m.CountLines("Erfolgreich"), 0);
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/ARC/M1.TXT")), "member old");
    // Nothing of the join is left: only what the run installed before the question.
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"ARC/M1.TXT", "INSTALL.INI"}));
}

struct SnapshotCase {
    const char* language;
    const char* suffix;
    const char* file;
};

class DialogSnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

// Writes snapshots/instopt_*.png, instopt1_*.png and ovdlg_*.png into the build folder.
TEST_P(DialogSnapshotTest, PicturesOfTheThreeDialogs) {
    const SnapshotCase& c = GetParam();
    const auto folder = std::filesystem::path(KIT_BINARY_DIR) / "snapshots";
    std::filesystem::create_directories(folder);
    InstallerMachine m(InstallationDisks(2));
    OptionDisks(m, c.language);
    m.TargetFile("APP/PROG.EXE", "old");
    const std::string suffix = c.suffix;
    const std::string rules =
        "[Dialog TESSARO" + suffix + "]\n" + PressLine({kOptionsButton, IDOK}) + "[Dialog INSTOPT" +
        suffix + "]\n" + PressLine({kOptionDetailButtonBase + 1, IDOK}) + "[Dialog INSTOPT1" +
        suffix + "]\nPress=1\n[Dialog OVDLG" + suffix +
        "]\nPress=1\n[Message Insert]\nInsert=next\nPress=OK\n[Message Diskette]\nInsert=next\n"
        "Press=OK\n[Message install]\nPress=OK\n";
    std::vector<std::string> saved;
    int optionTurns = 0;
    const int code = m.Run(rules, [&](frontend::Automation& a) {
        for (const std::string name : {"instopt", "instopt1", "ovdlg"}) {
            const std::string templateName = codepage::AnsiUpper(name) + suffix;
            a.OnDialog(templateName, [&, name](HWND d) {
                const std::string file = name + "_" + c.file + ".png";
                if (std::find(saved.begin(), saved.end(), file) == saved.end() &&
                    a.SaveSnapshot(d, folder / file))
                    saved.push_back(file);
                // The options dialog opens its detail dialog first, then takes Ok.
                a.Press(d, name == "instopt" && optionTurns++ == 0 ? kOptionDetailButtonBase + 1
                                                                   : IDOK);
            });
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(saved.size(), 3u);
    for (const std::string& file : saved) EXPECT_TRUE(std::filesystem::exists(folder / file));
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogSnapshotTest,
                         ::testing::Values(SnapshotCase{"DEU", "", "deu"},
                                           SnapshotCase{"ENG", "_ALT", "enu"}),
                         [](const auto& c) { return std::string(c.param.language); });

}  // namespace
}  // namespace installer::testing
