// The install run end to end on small machines: the checks of Ok, the disk sequence, the plain
// copy, the exit statuses, and the hard errors that end the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "installer/state/ids.h"
#include "platform/user/dialog.h"
#include "platform/user/global_memory.h"
#include "testkit/stored_archive.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::Pattern;
using testkit::SetLine;
using testkit::tessaro::InstallationDisks;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

constexpr char kAnswers[] =
    "[Dialog TESSARO]\nPress=1\n"
    "[Message Diskette]\nInsert=next\nPress=OK\n"
    "[Message Erfolgreich]\nPress=OK\n";

std::string Script(int disks, std::string_view more = "") {
    return "[Allgemein]\nSetLanguage=DEU\n[Installation]\nZielverzeichnis=C:\\APP\nAnzahlDisks=" +
           std::to_string(disks) + "\n" + std::string(more);
}

TEST(InstallRunTest, ThreeDisksMirroredIntoTheTarget) {
    InstallerMachine m(InstallationDisks(3));
    m.Script(Script(3));
    m.DiskFile(1, "README.TXT", "hello");
    m.DiskFile(1, "INSTALL.EXE", "not installed");
    m.DiskFile(1, "INTRO.BMP", "not installed either");
    m.DiskFile(1, "SUB/DEEP/A.DAT", Pattern(300));
    m.DiskFile(2, "BIG.DAT", Pattern(120000, 2));
    m.DiskFile(2, "EMPTY.DAT", "");
    m.DiskFile(2, "diskno.1", "");  // a leftover marker of another disk is an ordinary file
    m.DiskFile(3, "C.DAT", "three");
    // A fixed time (2001-06-15 12:34:56 local) that the copy must keep.
    std::tm when{};
    when.tm_year = 101;
    when.tm_mon = 5;
    when.tm_mday = 15;
    when.tm_hour = 12;
    when.tm_min = 34;
    when.tm_sec = 56;
    when.tm_isdst = -1;
    const auto stamp = std::chrono::file_clock::from_sys(
        std::chrono::system_clock::from_time_t(std::mktime(&when)));
    std::filesystem::last_write_time(m.Path("disk2/BIG.DAT"), stamp);

    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"BIG.DAT", "C.DAT", "DISKNO.1", "EMPTY.DAT",
                                                  "README.TXT", "SUB/DEEP/A.DAT"}));
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/BIG.DAT")), Pattern(120000, 2));
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/SUB/DEEP/A.DAT")), Pattern(300));
    EXPECT_EQ(std::filesystem::file_size(m.C("APP/EMPTY.DAT")), 0u);
    EXPECT_EQ(std::filesystem::last_write_time(m.C("APP/BIG.DAT")), stamp);
    EXPECT_EQ(m.CountLines("Bitte legen Sie die Diskette 2 in Laufwerk A:"), 1);
    EXPECT_EQ(m.CountLines("Bitte legen Sie die Diskette 3 in Laufwerk A:"), 1);
    EXPECT_EQ(m.CountLines("Erfolgreich installiert"), 1);
}

struct TargetCase {
    const char* target;
    const char* message;
};

class TargetFormatTest : public ::testing::TestWithParam<TargetCase> {};

// A refused target shows its message, creates nothing and leaves the dialog idle; Cancel then
// leaves before anything was installed (status 3). A target on the installer's own drive is
// refused like a malformed one.
TEST_P(TargetFormatTest, RefusedBeforeAnythingIsCreated) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1));
    m.DiskFile(1, "README.TXT", "hello");
    const std::string rules = std::string("[Dialog TESSARO]\n") +
                              SetLine(kTargetDirectoryControl, GetParam().target) +
                              "Press=1,2\n[Message " + GetParam().message + "]\nPress=OK\n";
    EXPECT_EQ(m.Run(rules), 3);
    EXPECT_EQ(m.CountLines(GetParam().message), 1);
    EXPECT_EQ(m.Tree(""), std::vector<std::string>{});
    // Nor is anything written to the installation disk.
    std::vector<std::string> onDisk;
    for (const auto& e : std::filesystem::recursive_directory_iterator(m.Path("disk1")))
        onDisk.push_back(std::filesystem::relative(e.path(), m.Path("disk1")).generic_string());
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(onDisk, (std::vector<std::string>{"INSTALL.INI", "README.TXT", "diskno.1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetFormatTest,
    ::testing::Values(TargetCase{"C:", "Inkorrektes Format"},
                      TargetCase{"C:APP", "Inkorrektes Format"},
                      TargetCase{"Q:\\APP", "Das Laufwerk Q: existiert nicht"},
                      TargetCase{"", "Inkorrektes Format"},
                      // The drive the installer runs from: the walk would read what it writes.
                      TargetCase{"A:\\X", "Inkorrektes Format"},
                      TargetCase{"a:\\", "Inkorrektes Format"},
                      // 67 characters: a file name would no longer fit a DOS path.
                      TargetCase{"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\"
                                 "GGGGGGGGGG",
                                 "Inkorrektes Format"}));

TEST(InstallRunTest, RootOfTheDriveAndLowerCaseDriveLetter) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1));
    m.DiskFile(1, "README.TXT", "hello");
    EXPECT_EQ(m.Run("[Dialog TESSARO]\n" + SetLine(kTargetDirectoryControl, "c:\\") +
                    "Press=1\n[Message Erfolgreich]\nPress=OK\n"),
              0);
    EXPECT_EQ(InstallerMachine::Read(m.C("README.TXT")), "hello");
}

TEST(InstallRunTest, CancelAtADiskPromptLeavesTheFirstDiskInstalled) {
    InstallerMachine m(InstallationDisks(2));
    m.Script(Script(2));
    m.DiskFile(1, "README.TXT", "hello");
    m.DiskFile(2, "TWO.DAT", "two");
    EXPECT_EQ(m.Run("[Dialog TESSARO]\nPress=1\n[Message Diskette]\nPress=CANCEL\n"
                    "[Message unvollst]\nPress=OK\n"),
              4);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"INSTALL.INI", "README.TXT"}));
    EXPECT_EQ(m.CountLines("Installation erfolgte unvollst"), 1);
}

// Disk 3 put in when disk 2 is asked for: the prompt for disk 2 comes again, and once more after
// OK before the next look.
TEST(InstallRunTest, AWrongDiskIsAskedForAgain) {
    InstallerMachine m(InstallationDisks(3));
    m.Script(Script(3));
    m.DiskFile(2, "TWO.DAT", "two");
    m.DiskFile(3, "THREE.DAT", "three");
    std::vector<int> inserts{3, 2, 2, 3};
    std::size_t turn = 0;
    const int code = m.Run(kAnswers, [&](frontend::Automation& a) {
        a.OnMessageBox("Diskette", [&](HWND box) {
            platform::InsertDisk(inserts[std::min(turn++, inserts.size() - 1)]);
            a.Press(box, IDOK);
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(turn, 4u);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"THREE.DAT", "TWO.DAT"}));
}

TEST(InstallRunTest, ReadOnlyDestinationReplacedWithoutQuestion) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1, "AskForOverwrite=0\n"));
    m.DiskFile(1, "README.TXT", "new text");
    m.TargetFile("APP/README.TXT", "old");
    std::filesystem::permissions(m.C("APP/README.TXT"), std::filesystem::perms::owner_read);
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/README.TXT")), "new text");
    EXPECT_EQ(m.CountLines("OVDLG"), 0);
    EXPECT_FALSE(std::filesystem::exists(m.C("APP/INSTALL.$$$")));
}

struct FatalCase {
    const char* name;
    const char* message;  // the box before the end
    const char* shown;    // the part of it the transcript must hold
};

class FatalCopyTest : public ::testing::TestWithParam<FatalCase> {};

// Hard copy errors end the program with status 1 after their message; nothing half-written is
// left beside the destination.
TEST_P(FatalCopyTest, MessageThenStatus1) {
    const FatalCase& c = GetParam();
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1));
    m.DiskFile(1, "README.TXT", "hello");
    const std::string name = c.name;
    const int code =
        m.Run(std::string("[Dialog TESSARO]\nPress=1\n[Message ") + c.message + "]\nPress=OK\n",
              [&](frontend::Automation&) {
                  if (name == "NoMemory") platform::SetGlobalMemoryLimit(40000);
                  // A directory in the way of the destination.
                  if (name == "CannotWrite")
                      std::filesystem::create_directories(m.C("APP/README.TXT"));
              });
    platform::SetGlobalMemoryLimit(0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(m.CountLines(c.shown), 1);
    EXPECT_FALSE(std::filesystem::exists(m.C("APP/INSTALL.$$$")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalCopyTest,
    ::testing::Values(FatalCase{"CannotWrite", "Fehler beim Schreiben",
                                "Fehler beim Schreiben von C:\\\\APP\\\\README.TXT"},
                      FatalCase{"NoMemory", "Zu wenig Speicher", "Zu wenig Speicher"}),
    [](const auto& c) { return std::string(c.param.name); });

struct CompletionFault {
    const char* name;
    const char* script;  // added to the setup script
    const char* shown;   // the fault's message
};

class CompletionFaultTest : public ::testing::TestWithParam<CompletionFault> {};

// A configuration file that could not be changed, or a group item left out, is something the
// installation did not do: after the fault's message the run ends with kStrNotCompleted and
// status 1.
TEST_P(CompletionFaultTest, TheRunSaysItIsIncomplete) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1, GetParam().script));
    m.DiskFile(1, "README.TXT", "hello");
    EXPECT_EQ(m.Run("[Dialog TESSARO]\nPress=1\n[Message Fehler]\nPress=OK\n"
                    "[Message Programmmanager]\nPress=OK\n[Message unvollst]\nPress=OK\n"),
              1);
    EXPECT_EQ(m.CountLines(GetParam().shown), 1);
    EXPECT_EQ(m.CountLines("Installation erfolgte unvollst"), 1);
    EXPECT_EQ(m.CountLines("Erfolgreich installiert"), 0);
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/README.TXT")), "hello");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionFaultTest,
    ::testing::Values(
        CompletionFault{"ReviewFailed", "[IniChange]\nAskForIniChange=2\nConfigSys1=DEVICE=A.SYS\n",
                        "ffnen von C:\\\\CONFIG.SYS"},
        CompletionFault{"ItemLeftOut",
                        "[Programmgruppe]\nGruppeAnlegen=1\nGruppenName=G\n"
                        "AnzahlGruppendateien=1\nGruppenDateien=README.TXT\nNamen=Lies\n"
                        "WorkingDir=C:\\A234567890\\B234567890\\C234567890\\D234567890\\"
                        "E234567890\\F234567890\n",
                        "Programmmanager hat den Befehl nicht ausgef"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace installer::testing
