// The configuration-change step on a test machine: the consent dialog, the review of each file,
// the bytes each file holds afterwards, backups, read-only files, failures and the scroll echo.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "installer/resources/installer_resources.h"
#include "installer/script/setup_script.h"
#include "installer/startup/language.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "installer/sysconfig/consent_dialog.h"
#include "installer/sysconfig/review_dialog.h"
#include "platform/machine/tests/full_disk.h"
#include "platform/user/dialog.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_queue.h"
#include "platform/user/scroll_bar.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::TempFolder;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh machine whose drive C holds C:\APP\PROG.EXE, and a session already
// holding a script whose message box title is "Beispiel". Names passed to the helpers are paths
// below drive C.
class ChangeStepTest : public ::testing::Test {
  protected:
    ChangeStepTest() {
        machine_.File("c/APP/PROG.EXE", "x");
        SetupScriptRecord script;
        script.MessageBoxTitel = "Beispiel";
        session_->TakeScript(std::move(script));
    }
    // Puts the global memory limit back to 0, the value a test restores after its own run, so that
    // a limit left by a test that stopped early does not reach the next test.
    ~ChangeStepTest() override { platform::SetGlobalMemoryLimit(0); }

    // INSTALL.INI as the copy put it into the target directory C:\APP.
    void Script(std::string_view text) const { machine_.File("c/APP/INSTALL.INI", Dos(text)); }
    // For example, "APP/APP.INI" stands for C:\APP\APP.INI.
    void File(const std::string& name, std::string_view bytes) const {
        machine_.File("c/" + name, bytes);
    }
    std::string Read(const std::string& name) const {
        return TempFolder::Read(machine_.Path("c/" + name));
    }
    bool Exists(const std::string& name) const { return fs::exists(machine_.Path("c/" + name)); }
    // Looks only at the owner write bit, the same bit MakeReadOnly removes.
    bool Writable(const std::string& name) const {
        return (fs::status(machine_.Path("c/" + name)).permissions() & fs::perms::owner_write) !=
               fs::perms::none;
    }
    void MakeReadOnly(const std::string& name) const {
        fs::permissions(machine_.Path("c/" + name), fs::perms::owner_write,
                        fs::perm_options::remove);
    }
    static std::string Dos(std::string_view text) { return testkit::DosText(text); }

    // Runs the step with no parent window and C:\APP as the target. The tests expect false
    // whenever a file could not be changed.
    bool Run() { return sysconfig::RunConfigurationChanges(*session_, HWND{}, "C:\\APP"); }

    // The number of transcript lines that contain `part`.
    int Logged(std::string_view part) const {
        const auto& lines = automation_.Log().Lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    // Answers the consent dialog with OK after choosing `choice` (or with Escape for IDCANCEL)
    // and each review with the next of `reviewPresses`, recording the texts each review showed.
    struct Review {
        // caption is the review window's text; changed and unchanged are the texts of the two edit
        // boxes as shown.
        std::string caption, changed, unchanged;
    };
    // The handlers are registered only on the first call and read the answers through `this`.
    // Later calls therefore only swap the answers and clear the recorded reviews.
    void Answer(int choice, std::vector<int> reviewPresses) {
        choice_ = choice;
        reviewPresses_ = std::move(reviewPresses);
        reviews_.clear();
        if (answering_) return;
        answering_ = true;
        // Records the consent list, then answers. IDCANCEL leaves by Escape; any other choice
        // except 102 is pressed before OK, and with 102 only OK is pressed.
        automation_.OnDialog("ASKFORCHGINI", [this](HWND d) {
            listed_ = automation_.ListItems(GetDlgItem(d, kChangeFileList));
            if (choice_ == IDCANCEL) {
                automation_.Key(d, VK_ESCAPE);
                return;
            }
            if (choice_ != 102) automation_.Press(d, choice_);
            automation_.Press(d, IDOK);
        });
        automation_.OnDialog("MK_INICHG", [this](HWND d) {
            reviews_.push_back({automation_.Text(d), automation_.ControlText(d, kReviewChangedBox),
                                automation_.ControlText(d, kReviewUnchangedBox)});
            // Review n takes press n, and reviews beyond the list repeat the last press. With
            // {IDOK, IDCANCEL, IDOK} and four reviews, the fourth uses index min(4, 3) - 1 = 2, so
            // it gets IDOK.
            const std::size_t i = std::min(reviews_.size(), reviewPresses_.size()) - 1;
            automation_.Press(d, reviewPresses_[i]);
        });
        // Every message box is recorded by the text of its control 0xFFFF and then closed with OK.
        automation_.OnMessageBox("", [this](HWND box) {
            messages_.push_back(automation_.Text(GetDlgItem(box, 0xFFFF)));
            automation_.Press(box, IDOK);
        });
    }

    frontend::Automation automation_;
    InstallerMachine machine_;
    std::unique_ptr<InstallSession> session_ =
        std::make_unique<InstallSession>(resources::AnnounceInstallerModule("A:\\INSTALL.EXE"));
    std::vector<std::string> listed_;
    std::vector<Review> reviews_;
    std::vector<std::string> messages_;
    bool answering_ = false;
    // Without Answer, the choice is 102.
    int choice_ = 102;
    std::vector<int> reviewPresses_;
};

// This CONFIG.SYS ends with a line break, so lines added after it follow an empty line.
constexpr char kConfigSys[] = "FILES=20\r\nBUFFERS=30\r\n";

// A mode of 0 and a missing AskForIniChange key behave alike: no dialog, no message, no change and
// no backup.
TEST_F(ChangeStepTest, ModeZeroOrNoKeyShowsNothingAndTouchesNothing) {
    for (const char* mode : {"AskForIniChange=0\n", ""}) {
        Script(std::string("[IniChange]\n") + mode + "ConfigSys1=DEVICE=A.SYS\n");
        File("CONFIG.SYS", kConfigSys);
        EXPECT_TRUE(Run());
        EXPECT_EQ(Read("CONFIG.SYS"), kConfigSys);
        EXPECT_FALSE(Exists("CONFIG.PAG"));
    }
    EXPECT_EQ(Logged("\"dialog\""), 0);
    EXPECT_EQ(Logged("\"message\""), 0);
}

TEST_F(ChangeStepTest, ModeTwoChangesEveryFileWithoutDialogsAndExactBytes) {
    Script(
        "[IniChange]\nAskForIniChange=2\nConfigSys1=DEVICE=A.SYS\nConfigSys2=FILES=40\n"
        "AutoexecBat1=SET A=1\nAutoexecBat7=SET B=2\nIniCount=1\nIni1Name=app.ini\n"
        "Ini1_1=Paths,Data,C:\\A,B\nIni1_2=NoCommas\nIni1_3=Paths,Only\n");
    File("CONFIG.SYS", kConfigSys);
    // No final line break, and an umlaut (OEM 0x84) in a REM line.
    const std::string autoexec = "@ECHO OFF\r\nREM M\x84nner\r\nPATH C:\\DOS";
    File("AUTOEXEC.BAT", autoexec);
    File("APP/APP.INI", "[Paths]\r\nOld=1\r\n");
    EXPECT_TRUE(Run());
    // Each added line is preceded by CRLF and none is followed by one. kConfigSys already ends in
    // CRLF, so an empty line appears before DEVICE=A.SYS.
    EXPECT_EQ(Read("CONFIG.SYS"), std::string(kConfigSys) + "\r\nDEVICE=A.SYS\r\nFILES=40");
    // AutoexecBat7 is still added after AutoexecBat1 although numbers 2 to 6 are missing.
    EXPECT_EQ(Read("AUTOEXEC.BAT"), autoexec + "\r\nSET A=1\r\nSET B=2");
    // Only Ini1_1 writes anything: Data=C:\A,B goes into [Paths] and Old=1 stays. Ini1_2 and
    // Ini1_3 have fewer than two commas and add nothing.
    EXPECT_EQ(Read("APP/APP.INI"), "[Paths]\r\nOld=1\r\nData=C:\\A,B\r\n");
    // The backups keep the bytes as they were.
    EXPECT_EQ(Read("CONFIG.PAG"), kConfigSys);
    EXPECT_EQ(Read("AUTOEXEC.PAG"), autoexec);
    EXPECT_EQ(Read("APP/APP.PAG"), "[Paths]\r\nOld=1\r\n");
    EXPECT_EQ(Logged("\"dialog\""), 0);
    EXPECT_EQ(Logged("\"message\""), 0);
}

// Mode 1 lists the files in the consent dialog and then shows one review per listed file, in list
// order.
TEST_F(ChangeStepTest, ConsentListsTheFilesAndReviewsEachInTurn) {
    Script(
        "[IniChange]\nAskForIniChange=1\nBackUpExtension=backup\nConfigSys2=NOT LISTED\n"
        "AutoexecBat1=SET A=1\nIniCount=4\nIni1Name=win.ini\nIni3Name=app.ini\n"
        "Ini4Name=App.Ini\nIni1_1=windows,load,app.exe\nIni3_1=Main,Run,1\nIni4_1=Main,Lost,1\n");
    File("CONFIG.SYS", kConfigSys);
    File("AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    const std::string winIni = "[windows]\r\nrun=\r\n";
    File("WINDOWS/WIN.INI", winIni);
    File("APP/APP.INI", "[Main]\r\n");
    // OK for AUTOEXEC.BAT, Skip for WIN.INI, OK for APP.INI twice.
    Answer(102, {IDOK, IDCANCEL, IDOK});
    EXPECT_TRUE(Run());
    // ConfigSys2 without ConfigSys1 leaves CONFIG.SYS off the list. Ini2Name is missing, so only
    // INI entries 1, 3 and 4 appear, each name in capitals. app.ini and App.Ini are listed twice
    // as the same APP.INI.
    EXPECT_EQ(listed_, (std::vector<std::string>{"AUTOEXEC.BAT", "WIN.INI", "APP.INI", "APP.INI"}));
    ASSERT_EQ(reviews_.size(), 4u);
    EXPECT_EQ(reviews_[0].caption, "Bearbeiten der Datei AUTOEXEC.BAT");
    EXPECT_EQ(reviews_[0].unchanged, "PATH C:\\DOS\r\n");
    // The changed box shows the file with its added line: "PATH C:\DOS\r\n" + "\r\nSET A=1".
    EXPECT_EQ(reviews_[0].changed, "PATH C:\\DOS\r\n\r\nSET A=1");
    EXPECT_EQ(reviews_[1].changed, "[windows]\r\nrun=\r\nload=app.exe\r\n");
    // The lines of the lower number are applied both times.
    EXPECT_EQ(reviews_[3].unchanged, "[Main]\r\nRun=1\r\n");
    EXPECT_EQ(Read("APP/APP.INI"), "[Main]\r\nRun=1\r\n");
    EXPECT_EQ(Read("AUTOEXEC.BAT"), "PATH C:\\DOS\r\n\r\nSET A=1");
    // BackUpExtension=backup ends up as the extension BAC, the same bac that the closing message
    // names.
    EXPECT_EQ(Read("AUTOEXEC.BAC"), "PATH C:\\DOS\r\n");
    // Skipped: byte for byte as before, no backup left. CONFIG.SYS was not listed.
    EXPECT_EQ(Read("WINDOWS/WIN.INI"), winIni);
    EXPECT_FALSE(Exists("WINDOWS/WIN.BAC"));
    EXPECT_EQ(Read("CONFIG.SYS"), kConfigSys);
    // After the reviews in mode 1, exactly one message says where the backups are.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0],
              "Die alten Versionen der ge\xE4nderten Dateien wurden mit der Extension bac im "
              "urspr\xFCnglichen Verzeichnis gesichert.");
}

// Choosing 103 and leaving by Escape both end the step with success, yet neither opens a review or
// changes the file.
TEST_F(ChangeStepTest, NoChangesOrEscapeChangesNothing) {
    Script("[IniChange]\nAskForIniChange=1\nConfigSys1=DEVICE=A.SYS\n");
    File("CONFIG.SYS", kConfigSys);
    Answer(103, {IDOK});
    EXPECT_TRUE(Run());
    Answer(IDCANCEL, {IDOK});
    EXPECT_TRUE(Run());
    EXPECT_TRUE(reviews_.empty());
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Read("CONFIG.SYS"), kConfigSys);
    EXPECT_FALSE(Exists("CONFIG.PAG"));
}

// Mode 3 asks and reviews as mode 1 does, but leaves out the closing backup message.
TEST_F(ChangeStepTest, OtherModesAskButNeverShowMessage39) {
    Script("[IniChange]\nAskForIniChange=3\nConfigSys1=DEVICE=A.SYS\n");
    File("CONFIG.SYS", kConfigSys);
    Answer(102, {IDOK});
    EXPECT_TRUE(Run());
    EXPECT_EQ(reviews_.size(), 1u);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Read("CONFIG.SYS"), std::string(kConfigSys) + "\r\nDEVICE=A.SYS");
}

// A read-only file is made writable for the change. After OK it stays writable with its new bytes
// and a backup; after Skip it is read-only again and has no backup.
TEST_F(ChangeStepTest, ReadOnlyFileWritableAfterOkReadOnlyAgainAfterSkip) {
    Script("[IniChange]\nAskForIniChange=1\nAutoexecBat1=SET A=1\n");
    for (const int press : {IDOK, IDCANCEL}) {
        File("AUTOEXEC.BAT", "PATH C:\\DOS");
        MakeReadOnly("AUTOEXEC.BAT");
        Answer(102, {press});
        EXPECT_TRUE(Run());
        EXPECT_EQ(Writable("AUTOEXEC.BAT"), press == IDOK);
        EXPECT_EQ(Read("AUTOEXEC.BAT"), press == IDOK ? "PATH C:\\DOS\r\nSET A=1" : "PATH C:\\DOS");
        EXPECT_EQ(Exists("AUTOEXEC.PAG"), press == IDOK);
        // Gives the write bit back so that the next round can write the file again.
        fs::permissions(machine_.Path("c/AUTOEXEC.BAT"), fs::perms::owner_write,
                        fs::perm_options::add);
        fs::remove(machine_.Path("c/AUTOEXEC.PAG"));  // a backup from before would be kept
    }
}

// The review shows the file in the Windows character set and writes it back in the OEM set. The
// file's 0x81 is shown as 0xFC, and the typed 0xFC 0xDF is written as 0x81 0xE1.
TEST_F(ChangeStepTest, EditedTextIsWrittenExactlyAndConvertedBackToOem) {
    Script("[IniChange]\nAskForIniChange=1\nConfigSys1=DEVICE=A.SYS\n");
    File("CONFIG.SYS", "REM f\x81r\r\n");
    automation_.OnDialog("ASKFORCHGINI", [this](HWND d) { automation_.Press(d, IDOK); });
    automation_.OnDialog("MK_INICHG", [this](HWND d) {
        // The review shows the umlaut in the Windows character set.
        EXPECT_EQ(automation_.ControlText(d, kReviewUnchangedBox), "REM f\xFCr\r\n");
        const HWND box = GetDlgItem(d, kReviewChangedBox);
        // Selects everything up to position 0xFFFF, so the replacement takes the place of the
        // whole text.
        SendMessage(box, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SendMessage(box, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("REM gr\xFC\xDF"));
        automation_.Press(d, IDOK);
    });
    automation_.OnMessageBox("", [this](HWND box) { automation_.Press(box, IDOK); });
    EXPECT_TRUE(Run());
    // The edited text is written exactly as typed, without a line break added at its end.
    EXPECT_EQ(Read("CONFIG.SYS"), "REM gr\x81\xE1");
    EXPECT_EQ(Read("CONFIG.PAG"), "REM f\x81r\r\n");
}

// A listed file that does not exist brings message 16 with its full path. The file is not created,
// and the run returns false.
TEST_F(ChangeStepTest, MissingFileShowsMessage16AndMakesNoBackup) {
    Script("[IniChange]\nAskForIniChange=2\nConfigSys1=DEVICE=A.SYS\n");
    File("CONFIG.PAG", "an older backup");
    Answer(102, {IDOK});
    EXPECT_FALSE(Run());  // the file is not changed: the step says so
    EXPECT_EQ(messages_, (std::vector<std::string>{"Fehler beim \xD6"
                                                   "ffnen von C:\\CONFIG.SYS !"}));
    EXPECT_FALSE(Exists("CONFIG.SYS"));
    // A file of the backup's name from before is not this review's to remove.
    EXPECT_EQ(Read("CONFIG.PAG"), "an older backup");
}

// The 1000-byte limit is smaller than the 4000-byte file, so the step finds no memory for the
// texts. It shows "Zu wenig Speicher !" and leaves both the file and the backup alone.
TEST_F(ChangeStepTest, NoMemoryForTheTextsLeavesTheFileUntouched) {
    Script("[IniChange]\nAskForIniChange=2\nConfigSys1=DEVICE=A.SYS\n");
    const std::string big(4000, 'x');
    File("CONFIG.SYS", big);
    Answer(102, {IDOK});
    platform::SetGlobalMemoryLimit(1000);
    EXPECT_FALSE(Run());  // the file is not changed: the step says so
    platform::SetGlobalMemoryLimit(0);
    EXPECT_EQ(messages_, (std::vector<std::string>{"Zu wenig Speicher !"}));
    EXPECT_EQ(Read("CONFIG.SYS"), big);
    EXPECT_FALSE(Exists("CONFIG.PAG"));
}

// The INI file grows to at least 62000 bytes before its added line. The step reports the write
// error with the full path instead of writing a shortened file, and keeps no backup.
TEST_F(ChangeStepTest, AFileTooLongForTheReviewIsNeverCut) {
    Script("[IniChange]\nAskForIniChange=2\nIniCount=1\nIni1Name=BIG.INI\nIni1_1=Main,New,1\n");
    std::string big = "[Main]\r\n";
    while (big.size() < 62000) big += "Key" + std::to_string(big.size()) + "=some value\r\n";
    File("APP/BIG.INI", big);
    Answer(102, {IDOK});
    EXPECT_FALSE(Run());  // the file is not changed: the step says so
    EXPECT_EQ(messages_,
              (std::vector<std::string>{"Fehler beim Schreiben von C:\\APP\\BIG.INI !"}));
    EXPECT_EQ(Read("APP/BIG.INI"), big);
    EXPECT_FALSE(Exists("APP/BIG.PAG"));
}

TEST_F(ChangeStepTest, ManyAddedLinesAreAllAdded) {
    std::string script = "[IniChange]\nAskForIniChange=2\n";
    std::string expected = "REM\r\n";
    for (int m = 1; m <= 100; ++m) {
        const std::string line = "SET V" + std::to_string(m) + "=" + std::string(60, 'v');
        script += "AutoexecBat" + std::to_string(m) + "=" + line + "\n";
        expected += "\r\n" + line;
    }
    Script(script);
    File("AUTOEXEC.BAT", "REM\r\n");
    EXPECT_TRUE(Run());
    EXPECT_GT(expected.size(), 2549u + 5u);
    EXPECT_EQ(Read("AUTOEXEC.BAT"), expected);
}

// A zero byte is a character of the file like any other: the review shows the texts with their
// full length, and the file keeps everything after it, with the changes added.
TEST_F(ChangeStepTest, AZeroByteCutsNeitherTheFileNorItsReview) {
    using namespace std::string_literals;
    // Zero bytes appear both inside a line and as a line of their own, before later lines that
    // must survive.
    const std::string dos = "REM A\0B\r\nFILES=20\r\nREM \0\r\nBUFFERS=30\r\n"s;
    const std::string ini = "[Main]\r\nA=1\0X\r\n\0\r\nB=2\r\n"s;
    struct Case {
        const char* file;
        const char* backup;
        std::string before;
        const char* lines;
        std::string after;
    } cases[] = {
        {"CONFIG.SYS", "CONFIG.PAG", dos, "ConfigSys1=DEVICE=A.SYS\n", dos + "\r\nDEVICE=A.SYS"},
        {"AUTOEXEC.BAT", "AUTOEXEC.PAG", dos, "AutoexecBat1=SET A=1\nAutoexecBat2=SET B=2\n",
         dos + "\r\nSET A=1\r\nSET B=2"},
        {"APP/APP.INI", "APP/APP.PAG", ini, "IniCount=1\nIni1Name=app.ini\nIni1_1=Main,C,3\n",
         ini + "C=3\r\n"},
    };
    // Each file is tried with a review (mode 1) and without one (mode 2). The file, its backup and
    // the review lengths must all match.
    for (const Case& c : cases) {
        for (const char* mode : {"1", "2"}) {
            SCOPED_TRACE(std::string(c.file) + " in mode " + mode);
            Script(std::string("[IniChange]\nAskForIniChange=") + mode + "\n" + c.lines);
            File(c.file, c.before);
            Answer(102, {IDOK});
            EXPECT_TRUE(Run());
            EXPECT_EQ(Read(c.file), c.after);
            EXPECT_EQ(Read(c.backup), c.before);
            if (std::string(mode) == "1") {
                ASSERT_EQ(reviews_.size(), 1u);
                EXPECT_EQ(reviews_[0].unchanged.size(), c.before.size());
                EXPECT_EQ(reviews_[0].changed.size(), c.after.size());
            }
        }
    }
}

// Scrolling either box moves the other one to the same first line. The dialog treats the
// notification after each such move as its own echo and ignores it once.
TEST_F(ChangeStepTest, BoxesScrollTogetherAndTheEchoIsSwallowedOnce) {
    std::string text;
    // Sixty lines, so that both boxes have room to scroll.
    for (int i = 0; i < 60; ++i) text += "REM line " + std::to_string(i) + "\r\n";
    Script("[IniChange]\nAskForIniChange=1\nConfigSys1=DEVICE=A.SYS\n");
    File("CONFIG.SYS", text);
    automation_.OnDialog("ASKFORCHGINI", [this](HWND d) { automation_.Press(d, IDOK); });
    std::vector<int> upper, lower;
    automation_.OnDialog("MK_INICHG", [&](HWND d) {
        const HWND changed = GetDlgItem(d, kReviewChangedBox),
                   unchanged = GetDlgItem(d, kReviewUnchangedBox);
        const auto record = [&] {
            upper.push_back(static_cast<int>(SendMessage(changed, EM_GETFIRSTVISIBLELINE, 0, 0)));
            lower.push_back(static_cast<int>(SendMessage(unchanged, EM_GETFIRSTVISIBLELINE, 0, 0)));
        };
        const auto scroll = [](HWND box, int line) {
            SendMessage(box, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(static_cast<WORD>(line), 0));
        };
        scroll(unchanged, 5);
        record();  // 101 follows 102 to line 5
        scroll(changed, 8);
        record();  // and 102 follows 101 to 8
        // A notification that finds nothing to move leaves no echo behind: the next one is
        // taken for the echo and only clears it.
        SendMessage(d, WM_COMMAND, 102, MAKELPARAM(HandleWord(unchanged), EN_VSCROLL));
        scroll(unchanged, 12);
        record();  // 101 stays at 8
        scroll(unchanged, 14);
        record();  // 101 moves by 14 - 8
        automation_.Press(d, IDCANCEL);
    });
    EXPECT_TRUE(Run());
    // The third pair differs because the planted notification left a pending echo that swallowed
    // the scroll to 12. The scroll to 14 was then followed again.
    EXPECT_EQ(upper, (std::vector<int>{5, 8, 8, 14}));
    EXPECT_EQ(lower, (std::vector<int>{5, 8, 12, 14}));
}

// Typing into a review keeps only characters that exist in the OEM set.
TEST_F(ChangeStepTest, TypedCharactersStayWithinTheOemSet) {
    Script("[IniChange]\nAskForIniChange=1\nConfigSys1=DEVICE=A.SYS\n");
    File("CONFIG.SYS", "");
    automation_.OnDialog("ASKFORCHGINI", [this](HWND d) { automation_.Press(d, IDOK); });
    std::string typed;
    automation_.OnDialog("MK_INICHG", [&](HWND d) {
        const HWND box = GetDlgItem(d, kReviewChangedBox);
        SendMessage(box, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        // 0xE4 has an OEM counterpart and stays; 0xAE has none and must not stay as it is. The
        // test checks only that it changed.
        automation_.Type(box, "\xE4\xAE");  // ä and ®, which the OEM set lacks
        // Lets the typed characters be handled before the box is read.
        automation_.Pump();
        typed = automation_.ControlText(d, kReviewChangedBox);
        automation_.Press(d, IDCANCEL);
    });
    EXPECT_TRUE(Run());
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0], '\xE4');
    EXPECT_NE(typed[1], '\xAE');
}

// A run after a killed one finds its own cut file and the backup of the original: the backup
// keeps the original (the file is backed up again only when no backup is there), and a skipped
// INI file keeps its own bytes, not those of an older backup.
TEST_F(ChangeStepTest, ABackupFromBeforeIsNeverOverwritten) {
    Script(
        "[IniChange]\nAskForIniChange=1\nConfigSys1=DEVICE=A.SYS\nIniCount=1\nIni1Name=app.ini\n"
        "Ini1_1=A,Y,3\n");
    File("CONFIG.SYS", "");  // what a killed run left
    File("CONFIG.PAG", kConfigSys);
    File("APP/APP.INI", "[A]\r\nX=2\r\n");
    File("APP/APP.PAG", "[A]\r\nX=1\r\n");
    // OK for CONFIG.SYS and Skip for APP.INI.
    Answer(102, {IDOK, IDCANCEL});
    EXPECT_TRUE(Run());
    // The empty CONFIG.SYS gets its line added, and CONFIG.PAG keeps the original from the earlier
    // run.
    EXPECT_EQ(Read("CONFIG.SYS"), "\r\nDEVICE=A.SYS");
    EXPECT_EQ(Read("CONFIG.PAG"), kConfigSys);
    // The skipped INI file keeps its own newer bytes and is not restored from APP.PAG.
    EXPECT_EQ(Read("APP/APP.INI"), "[A]\r\nX=2\r\n");
    EXPECT_EQ(Read("APP/APP.PAG"), "[A]\r\nX=1\r\n");
}

// A disk that fills up while a file is changed: the write that fails shows kStrCannotWrite with the
// path it was writing, the file keeps its old bytes, no partial copy is left, and the step
// reports that the file was not changed.
struct FullDiskCase {
    const char* name;
    const char* file;     // below drive C
    const char* backup;   // below drive C
    rlim_t limit;         // bytes any one file may reach
    const char* message;  // kStrCannotWrite's path
};

// 5000 bytes of file; 5 change lines of 900 characters each.
std::string OldText() {
    // The loop stops at the first length of 5000 or more, so the text is a little over 5000 bytes.
    std::string text = "[Old]\r\n";
    while (text.size() < 5000) text += "Key" + std::to_string(text.size()) + "=value\r\n";
    return text;
}

class ChangeOnAFullDiskTest : public ChangeStepTest,
                              public ::testing::WithParamInterface<FullDiskCase> {
  protected:
    // Builds five change lines of 900 characters each, 'b' to 'f' in turn. For an INI file they
    // become keys Key1 to Key5 in a new [New] section of win.ini; otherwise they are CONFIG.SYS
    // lines starting with "REM ". Either way the changed file passes every limit used here.
    void SetUp() override {
        const bool ini = std::string_view(GetParam().file).ends_with(".INI");
        std::string script = "[IniChange]\nAskForIniChange=2\n";
        if (ini) script += "IniCount=1\nIni1Name=win.ini\n";
        for (int m = 1; m <= 5; ++m) {
            const std::string value(900, static_cast<char>('a' + m));
            if (ini)
                script += "Ini1_" + std::to_string(m) + "=New,Key" + std::to_string(m) + "," +
                          value + "\n";
            else
                script += "ConfigSys" + std::to_string(m) + "=REM " + value + "\n";
        }
        Script(script);
        File(GetParam().file, OldText());
        Answer(102, {IDOK});
    }
    // Lists the regular files of a folder, so that a partial copy left behind would show up as an
    // extra name.
    std::string Listing(const std::string& folder) const {
        std::string names;
        for (const auto& e : fs::directory_iterator(machine_.Path("c/" + folder)))
            if (e.is_regular_file()) names += e.path().filename().string() + " ";
        return names;
    }
};

TEST_P(ChangeOnAFullDiskTest, TheWriteFailsWithMessage18AndTheOldFileStaysWhole) {
    const std::string folder = fs::path(GetParam().file).parent_path().string();
    const std::string before = Listing(folder);
    bool ran = false;
    {
        // The limit lasts only for this block, so the checks below can read the files.
        const FullDisk full(GetParam().limit);
        ran = Run();
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(messages_, std::vector<std::string>{std::string("Fehler beim Schreiben von ") +
                                                  GetParam().message + " !"});
    // The file is compared byte for byte with the text it held before the run.
    EXPECT_EQ(Read(GetParam().file), OldText());
    EXPECT_FALSE(Exists(GetParam().backup));
    EXPECT_EQ(Listing(folder), before);
}

// Killed in the middle of its first write, the file keeps its old bytes.
TEST_P(ChangeOnAFullDiskTest, KilledWhileWritingTheOldFileStaysWhole) {
    // The child process is killed with SIGXFSZ once a file passes the limit: 5500 for the 6500
    // cases and 4096 for the backup case. Reaching _exit(0) instead would fail the expectation.
    // The parent then reads the file.
    EXPECT_EXIT(
        {
            KilledPastLimit(std::min<rlim_t>(GetParam().limit, 5500));
            Run();
            ::_exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(Read(GetParam().file), OldText());
}

// With a limit of 4096, copying the backup of the roughly 5000-byte file already fails, so the
// message names WIN.pag. With 6500 the backup fits and the write of the changed file fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeOnAFullDiskTest,
    ::testing::Values(
        FullDiskCase{"WinIni", "WINDOWS/WIN.INI", "WINDOWS/WIN.PAG", 6500, "C:\\WINDOWS\\WIN.INI"},
        FullDiskCase{"WinIniBackup", "WINDOWS/WIN.INI", "WINDOWS/WIN.PAG", 4096,
                     "C:\\WINDOWS\\WIN.pag"},
        FullDiskCase{"ConfigSys", "CONFIG.SYS", "CONFIG.PAG", 6500, "C:\\CONFIG.SYS"}),
    [](const auto& c) { return std::string(c.param.name); });

struct Pictures {
    bool german;
    const char* consent;
    const char* review;
};

class ChangeStepSnapshotTest : public ChangeStepTest,
                               public ::testing::WithParamInterface<Pictures> {};

// Writes snapshots/askforchgini_<language>.png and mk_inichg_<language>.png into the build
// folder for a person to look at.
TEST_P(ChangeStepSnapshotTest, PicturesOfTheConsentAndTheReview) {
    // German uses the dialogs under their plain names, and English the ones with the suffix
    // "_ALT".
    startup::SelectLanguage(*session_, GetParam().german);
    Script(
        "[IniChange]\nAskForIniChange=1\nConfigSys1=DEVICE=C:\\APP\\APP.SYS\n"
        "AutoexecBat1=SET APP=C:\\APP\nIniCount=1\nIni1Name=win.ini\n"
        "Ini1_1=windows,load,C:\\APP\\APP.EXE\n");
    std::string config = "REM Konfiguration f\x81r den Rechner\r\n";
    for (int i = 1; i <= 12; ++i)
        config += "DEVICE=C:\\DOS\\TREIBER" + std::to_string(i) +
                  ".SYS /X:" + std::to_string(i * 7) + "\r\n";
    File("CONFIG.SYS", config);
    File("AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS;C:\\WINDOWS\r\n");
    File("WINDOWS/WIN.INI", "[windows]\r\nload=\r\nrun=\r\n");
    const fs::path folder = fs::path(KIT_BINARY_DIR) / "snapshots";
    fs::create_directories(folder);
    const fs::path consent = folder / GetParam().consent, review = folder / GetParam().review;
    fs::remove(consent);
    fs::remove(review);
    const std::string suffix = GetParam().german ? "" : "_ALT";
    automation_.OnDialog("ASKFORCHGINI" + suffix, [&](HWND d) {
        EXPECT_TRUE(automation_.SaveSnapshot(d, consent));
        automation_.Press(d, IDOK);
    });
    bool first = true;
    automation_.OnDialog("MK_INICHG" + suffix, [&](HWND d) {
        if (first) {
            SendDlgItemMessage(d, kReviewUnchangedBox, WM_VSCROLL, SB_THUMBPOSITION,
                               MAKELPARAM(6, 0));
            EXPECT_TRUE(automation_.SaveSnapshot(d, review));
        }
        first = false;
        automation_.Press(d, IDCANCEL);
    });
    EXPECT_TRUE(Run());
    EXPECT_TRUE(fs::exists(consent));
    EXPECT_TRUE(fs::exists(review));
    // Because every review was skipped, CONFIG.SYS keeps its bytes.
    EXPECT_EQ(Read("CONFIG.SYS"), config);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ChangeStepSnapshotTest,
    ::testing::Values(Pictures{true, "askforchgini_deu.png", "mk_inichg_deu.png"},
                      Pictures{false, "askforchgini_enu.png", "mk_inichg_enu.png"}),
    [](const auto& c) { return c.param.german ? "DEU" : "ENU"; });

}  // namespace
}  // namespace installer::testing
