/*
 * Loads setup scripts through LoadSetupScript on a test machine and checks the record the loader
 * fills. It covers the defaults, value limits and conversions, comma lists sized by their counts,
 * and the fatal ends for a missing script or too little memory. The fixture announces
 * A:\INSTALL.EXE as the installer module, so the script is looked for in A:. Load writes the
 * script text into the machine first and then runs the loader. The record it returns belongs to
 * the session, which each test builds anew. TearDown resets the global memory limit to 0, so a
 * limit set in one test does not carry into the next.
 */
#include "installer/script/setup_script.h"

#include <gtest/gtest.h>

#include <memory>

#include "installer/state/install_session.h"
#include "platform/user/dialog.h"
#include "platform/user/global_memory.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

class SetupScriptTest : public ::testing::Test {
  protected:
    // A fresh session per test, so fields such as videoDeviceMissing or languageOffset set by one
    // test never reach another.
    void SetUp() override {
        session_ =
            std::make_unique<InstallSession>(resources::AnnounceInstallerModule("A:\\INSTALL.EXE"));
    }
    void TearDown() override { platform::SetGlobalMemoryLimit(0); }

    // The machine's script must be set before the loader runs, since the loader reads it from
    // there.
    const SetupScriptRecord& Load(std::string_view script) {
        machine_.Script(script);
        script::LoadSetupScript(*session_, HWND{});
        return session_->Script();
    }

    // Holds the message-box handlers and the log of shown boxes that the failure tests read.
    frontend::Automation automation_;
    InstallerMachine machine_;
    std::unique_ptr<InstallSession> session_;
};

// With no keys at all every field takes the loader's default; the group and archive lists stay
// empty.
TEST_F(SetupScriptTest, DefaultsOfAnEmptyScript) {
    const SetupScriptRecord& s = Load("");
    EXPECT_EQ(s.FensterTitel, "Installation");
    EXPECT_EQ(s.MessageBoxTitel, "Installation");
    EXPECT_EQ(s.ConfigProgramName1, "config.exe");
    EXPECT_EQ(s.BitmapName, "intro.bmp");
    EXPECT_EQ(s.WavDateiName, "waver.wav");
    EXPECT_EQ(s.VideoName, "");
    EXPECT_EQ(s.Rot, 255);
    EXPECT_EQ(s.Gruen, 255);
    EXPECT_EQ(s.Blau, 255);
    EXPECT_EQ(s.Zielverzeichnis, "C:\\PROGRAMM");
    EXPECT_EQ(s.EnableInstallDir, 1);
    EXPECT_EQ(s.Installname, "INSTALL.EXE");
    EXPECT_EQ(s.Installgroesse, 0);
    EXPECT_EQ(s.AskForOverwrite, 1);
    EXPECT_EQ(s.GruppeAnlegen, 0);
    EXPECT_TRUE(s.GruppenDateien.empty());
    EXPECT_TRUE(s.Archivdateinamen.empty());
    EXPECT_EQ(script::InstallerDirectory(*session_), "A:");
    EXPECT_EQ(script::SetupScriptPath(*session_), "A:\\INSTALL.INI");
}

// Traced: the window title is converted from the OEM bytes, while the menu title keeps its byte.
// Rot is not clamped to 255, the long target directory is cut, and AskForOverwrite=256 ends as 0.
TEST_F(SetupScriptTest, SpecialValuesLimitsAndConversions) {
    const SetupScriptRecord& s = Load(
        "[Allgemein]\n"
        "FensterTitel=Gr\x81\xE1"
        "e\n"                    // OEM: u-umlaut, sharp s
        "Menu1_Title=Men\x81\n"  // titles stay as read
        "Menu1_ItemCount=3\n"
        "Menu1_Item1=Liesmich\n"
        "Menu1_Item10=Zehn\n"
        "Menu1_FName10=ZEHN.TXT,1\n"
        "BitmapName=\n"
        "WavDateiName=\n"
        "VideoName=FILM.AVI\n"
        "Rot=300\n"
        "[Installation]\n"
        "Zielverzeichnis=C:\\" +
        std::string(80, 'X') +
        "\n"
        "Installgroesse=12345678\n"
        "AskForOverwrite=256\n"
        "Hilfedatei=HILFE.HLP\n");
    EXPECT_EQ(s.FensterTitel,
              "Gr\xFC\xDF"
              "e");
    EXPECT_EQ(s.Menu1_Title, "Men\x81");
    EXPECT_EQ(s.Menu1_ItemCount, 3);
    EXPECT_EQ(s.Menu1_Item[0], "Liesmich");
    EXPECT_EQ(s.Menu1_Item[9], "Zehn");  // all ten are read whatever the count says
    EXPECT_EQ(s.Menu1_FName[9], "ZEHN.TXT,1");
    EXPECT_EQ(s.BitmapName, "f");
    EXPECT_EQ(s.WavDateiName, "f");
    EXPECT_EQ(s.VideoName, "FILM.AVI");
    EXPECT_EQ(s.Rot, 300);
    // 'C:\' is 3 characters and the X's add 80, giving 83; only 68 are kept.
    EXPECT_EQ(s.Zielverzeichnis.size(), 68u);
    EXPECT_EQ(s.Installgroesse, 12345678);
    EXPECT_EQ(s.AskForOverwrite, 0);
    EXPECT_EQ(s.Hilfedatei, "HILFE.HLP");
}

// With the session marking the video device missing, the loader clears VideoName although the
// script names a file.
TEST_F(SetupScriptTest, FailedVideoProbeKeepsVideoNameEmpty) {
    session_->videoDeviceMissing = true;
    EXPECT_EQ(Load("[Allgemein]\nVideoName=FILM.AVI\n").VideoName, "");
}

// The letter stops the decimal conversion at once, giving 0.
TEST_F(SetupScriptTest, InstallgroesseStartingWithALetterIsZero) {
    EXPECT_EQ(Load("[Installation]\nInstallgroesse=K12\n").Installgroesse, 0);
}

// Each list is split into AnzahlGruppendateien entries. Two names for a count of 3 leave the third
// absent, a blank after a comma stays, and a leading comma gives an empty first entry.
TEST_F(SetupScriptTest, GroupListsSplitByTheirCount) {
    const SetupScriptRecord& s = Load(
        "[Programmgruppe]\n"
        "GruppeAnlegen=1\n"
        "GruppenName=Spiele\n"
        "AnzahlGruppendateien=3\n"
        "GruppenDateien=A.EXE, B.EXE\n"
        "Namen=Erstes,Zweites\n"
        "IcoPos=,1\n"
        "IcoName=X.ICO\n");
    EXPECT_EQ(s.GruppenName, "Spiele");
    ASSERT_EQ(s.GruppenDateien.size(), 3u);
    EXPECT_EQ(s.GruppenDateien[1], " B.EXE");
    EXPECT_EQ(s.Namen[1], "Zweites");
    EXPECT_FALSE(s.Namen[2].has_value());
    EXPECT_EQ(s.IcoPos[0], "");
    // A missing key reads as an empty value: one empty entry, the others absent.
    EXPECT_EQ(s.WorkingDir[0], "");
    EXPECT_FALSE(s.WorkingDir[1].has_value());
    EXPECT_EQ(s.IcoName, "X.ICO");
}

// With GruppeAnlegen=0 the count is forced to 0 and the name list stays empty, but IcoName and
// IcoPath are still read.
TEST_F(SetupScriptTest, NoGroupStillReadsTheIconKeys) {
    const SetupScriptRecord& s = Load(
        "[Programmgruppe]\nGruppeAnlegen=0\nAnzahlGruppendateien=2\nNamen=a,b\n"
        "IcoName=P.ICO\nIcoPath=C:\\ICONS\n");
    EXPECT_EQ(s.AnzahlGruppendateien, 0);
    EXPECT_TRUE(s.Namen.empty());
    EXPECT_EQ(s.IcoName, "P.ICO");
    EXPECT_EQ(s.IcoPath, "C:\\ICONS");
}

// A positive AnzahlArchive gives lists of 200 entries whatever the count. The value is cut at a
// buffer whose size follows the count, which here is large enough for all five names.
TEST_F(SetupScriptTest, ArchiveListsTakeUpToTheBufferOfTheirCount) {
    const SetupScriptRecord& s = Load(
        "[ArcDateien]\nAnzahlArchive=2\nArchivdateinamen=A.LZH,B.LZH,C.LZH,D.LZH,E.LZH\n"
        "PfadFuerArchive=\\,\\SUB\n");
    EXPECT_EQ(s.Archivdateinamen.size(), 200u);
    EXPECT_EQ(s.Archivdateinamen[4], "E.LZH");
    EXPECT_FALSE(s.Archivdateinamen[5].has_value());
    EXPECT_EQ(s.PfadFuerArchive[1], "\\SUB");
}

// Traced: 150 N's, the comma and 8 letters make 159 characters, so the second entry keeps ABCDEFGH
// and loses IJKLMN.
TEST_F(SetupScriptTest, ArchiveValueCutAtTheBuffer) {
    // Two archives give a block of 160 bytes: 159 characters of the value.
    const std::string names = std::string(150, 'N') + ",ABCDEFGHIJKLMN";
    const SetupScriptRecord& s =
        Load("[ArcDateien]\nAnzahlArchive=2\nArchivdateinamen=" + names + "\n");
    EXPECT_EQ(s.Archivdateinamen[1], "ABCDEFGH");
}

// A count of 0 leaves the archive lists empty, unlike the 200 entries read for a positive count.
TEST_F(SetupScriptTest, NoArchivesLeaveTheListsEmpty) {
    EXPECT_TRUE(
        Load("[ArcDateien]\nAnzahlArchive=0\nArchivdateinamen=A.LZH\n").Archivdateinamen.empty());
}

// No script is written to the machine, so the loader finds none. It shows German string 26 with an
// empty caption and ends the program by throwing ProgramEnd with kFatalExitCode.
TEST_F(SetupScriptTest, MissingScriptShowsString26AndEndsWithOne) {
    std::string shown;
    automation_.OnMessageBox("install.ini", [&](HWND box) {
        shown = automation_.Text(GetDlgItem(box, 0xFFFF));
        automation_.Press(box, IDOK);
    });
    try {
        script::LoadSetupScript(*session_, HWND{});
        FAIL() << "the loader went on without a script";
    } catch (const platform::ProgramEnd& end) {
        EXPECT_EQ(end.Code(), kFatalExitCode);
    }
    const auto& lines = automation_.Log().Lines();
    ASSERT_FALSE(lines.empty());
    // The first logged line is the message box; the empty caption is searched for as a JSON
    // fragment.
    EXPECT_NE(lines.front().find("\"caption\":\"\""), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("Die Konfigurationsdatei install.ini konnte nicht gefunden"),
              std::string::npos)
        << lines.front();
}

// GruppeAnlegen=1 with a count makes the loader allocate the group lists, and the limit of 4000
// makes that fail. languageOffset 100 turns message 7 into English string 107, 'Not enough memory
// !'.
TEST_F(SetupScriptTest, NoMemoryForTheGroupListsShowsString7) {
    machine_.Script("[Programmgruppe]\nGruppeAnlegen=1\nAnzahlGruppendateien=1\n");
    platform::SetGlobalMemoryLimit(4000);
    session_->languageOffset = 100;
    automation_.OnMessageBox("memory", [&](HWND box) { automation_.Press(box, IDOK); });
    EXPECT_THROW(script::LoadSetupScript(*session_, HWND{}), platform::ProgramEnd);
    ASSERT_FALSE(automation_.Log().Lines().empty());
    EXPECT_EQ(
        automation_.Log().Lines().front(),
        R"({"event":"message","caption":"Installation","text":"Not enough memory !","buttons":"OK"})");
}

}  // namespace
}  // namespace installer::testing
