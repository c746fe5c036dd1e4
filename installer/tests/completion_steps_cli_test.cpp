// The steps after a complete installation as a user sees them from outside: the follow-up program
// PLOVER.EXE started by the installer (our plover on the same machine) makes its group, and the
// installer's own group step runs only when the script asks for a group. The groups are read
// back with grplist, as a user would list them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testkit/tessaro/tessaro_process.h"

using testkit::TempFolder;
using testkit::tessaro::TessaroProcessTest;

namespace {

namespace fs = std::filesystem;

class CompletionStepsCliTest : public TessaroProcessTest {
  protected:
    // A product for C:\APP on `disks` disks: a program and a text on disk 1; `general` adds to
    // [Allgemein], `more` adds sections.
    void Product(const std::string& general, const std::string& more = "", int disks = 1) const {
        Script("[Allgemein]\r\nSetLanguage=DEU\r\nPlayWav=0\r\n" + general +
               "[Installation]\r\nZielverzeichnis=C:\\APP\r\nAnzahlDisks=" + std::to_string(disks) +
               "\r\n" + more);
        dir_.File("disk1/diskno.1", "");
        dir_.File("disk1/APP.EXE", "MZ program");
        dir_.File("disk1/LIES.TXT", "Lies mich\r\n");
        Answers("[Dialog TESSARO]\nPress=1\n[Message Erfolgreich]\nPress=OK\n");
    }

    // grplist's JSON listing of the machine's groups.
    std::string Groups() const {
        const std::string command = std::string(GRPLIST_BINARY) + " " + MachineOptions() +
                                    " --json > " + (dir_ / "groups.json").string();
        EXPECT_EQ(std::system(command.c_str()), 0);
        return TempFolder::Read(dir_ / "groups.json");
    }

    // True while a plover started for this machine still runs (its command line names the
    // machine's folder).
    bool PloverRunning() const {
        std::error_code ec;
        for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
            const std::string pid = process.path().filename().string();
            if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
            std::string line = TempFolder::Read(process.path() / "cmdline");
            std::replace(line.begin(), line.end(), '\0', ' ');
            if (line.find("plover") != std::string::npos &&
                line.find(dir_.path().string()) != std::string::npos)
                return true;
        }
        return false;
    }
    // The installer does not wait for its follow-up program: wait here until it has ended.
    void WaitForPlover() const {
        for (int i = 0; i < 600 && PloverRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_FALSE(PloverRunning()) << "plover still runs after 30 s";
    }

    int Count(std::string_view part) const {
        int n = 0;
        for (const std::string& line : Transcript())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
};

// Over two disks, so that the follow-up program is started from the target directory, where
// PLOVER.INI was installed.
TEST_F(CompletionStepsCliTest, PloverStartedAfterTheInstallMakesItsGroup) {
    Product("CallConfigProgram=2\r\nConfigProgramName2=PLOVER.EXE\r\nAddDestDir=1\r\n", "", 2);
    dir_.File("disk2/diskno.2", "");
    dir_.File("disk2/DATEN.TXT", "Daten\r\n");
    moreDisks_ = {dir_ / "disk2"};
    Answers(
        "[Dialog TESSARO]\nPress=1\n[Message Diskette]\nInsert=next\nPress=OK\n"
        "[Message Erfolgreich]\nPress=OK\n");
    dir_.File("disk1/PLOVER.EXE", "MZ plover");
    dir_.File("disk1/PLOVER.INI",
              "[GroupLink]\r\nGruppenName=Werkzeuge\r\nAnzahlGruppendateien=2\r\n"
              "GruppenDateien=APP.EXE,LIES.TXT\r\nNamen=App,Lies mich\r\n"
              "WorkingDir=QUILLET20DIR,QUILLET20DIR\\DATEN\r\n");
    ASSERT_EQ(Run(), 0) << Errors();
    EXPECT_EQ(Count(R"({"event":"winexec","command":"C:\\APP\\PLOVER.EXE C:\\APP",)"
                    R"("started":"plover")"),
              1);
    WaitForPlover();
    EXPECT_EQ(Groups(),
              R"({"groups":[{"number":1,"file":"C:\\WINDOWS\\WERKZEUG.GRP","name":"Werkzeuge",)"
              R"("show":1,"items":[)"
              R"({"title":"App","command":"C:\\APP\\APP.EXE","workingDirectory":"C:\\APP\\",)"
              R"("iconPath":"C:\\APP\\APP.EXE","iconIndex":0,"x":96,"y":0},)"
              R"({"title":"Lies mich","command":"C:\\APP\\LIES.TXT",)"
              R"("workingDirectory":"C:\\APP\\DATEN","iconPath":"C:\\APP\\LIES.TXT",)"
              R"("iconIndex":0,"x":192,"y":0}]}]})"
              "\n");
}

struct GroupCase {
    const char* name;
    const char* gruppeAnlegen;
    bool madeGroup;
};

class GroupStepCliTest : public CompletionStepsCliTest,
                         public ::testing::WithParamInterface<GroupCase> {};

// The entries are there either way; only GruppeAnlegen decides whether the Program Manager is
// spoken to at all.
TEST_P(GroupStepCliTest, GroupOnlyWhenTheScriptAsksForIt) {
    Product("", std::string("[Programmgruppe]\r\nGruppeAnlegen=") + GetParam().gruppeAnlegen +
                    "\r\nGruppenName=Beispiel\r\nAnzahlGruppendateien=2\r\n"
                    "GruppenDateien=APP.EXE,LIES.TXT\r\nNamen=App,Lies mich\r\nWorkingDir=.,.\r\n");
    ASSERT_EQ(Run(), 0) << Errors();
    const std::string groups = Groups();
    const fs::path windows = dir_ / "c/WINDOWS";
    if (GetParam().madeGroup) {
        EXPECT_NE(groups.find(R"("name":"Beispiel")"), std::string::npos) << groups;
        EXPECT_NE(groups.find(R"("title":"Lies mich","command":"C:\\APP\\LIES.TXT")"),
                  std::string::npos)
            << groups;
        EXPECT_EQ(Count(R"("event":"note")"), 2);
        EXPECT_TRUE(fs::exists(windows / "PROGMAN.INI"));
    } else {
        EXPECT_EQ(groups, "{\"groups\":[]}\n");
        EXPECT_EQ(Count(R"("event":"note")"), 0);
        EXPECT_FALSE(fs::exists(windows / "PROGMAN.INI"));
        for (const auto& entry : fs::directory_iterator(windows))
            EXPECT_NE(entry.path().extension(), ".GRP") << entry.path();
    }
    EXPECT_TRUE(fs::exists(dir_ / "c/APP/APP.EXE"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupStepCliTest,
                         ::testing::Values(GroupCase{"One", "1", true},
                                           GroupCase{"Zero", "0", false}),
                         [](const auto& c) { return std::string(c.param.name); });

// A PROGMAN.INI that is a folder on the host: the group step cannot keep a group, and the run
// ends with the reason and status 1 instead of an abort or a success.
TEST_F(CompletionStepsCliTest, ProgmanIniThatIsAFolderEndsTheRunWithItsReason) {
    Product("",
            "[Programmgruppe]\r\nGruppeAnlegen=1\r\nGruppenName=Beispiel\r\n"
            "AnzahlGruppendateien=1\r\nGruppenDateien=APP.EXE\r\nNamen=App\r\n");
    dir_.Folder("c/WINDOWS/PROGMAN.INI");
    EXPECT_EQ(Run(), 1) << Errors();
    EXPECT_NE(Errors().find("PROGMAN.INI cannot be read: Is a directory"), std::string::npos)
        << Errors();
    EXPECT_EQ(Count("Erfolgreich"), 0);
    EXPECT_EQ(Transcript().back(), R"({"event":"exit","code":1})");
}

}  // namespace
