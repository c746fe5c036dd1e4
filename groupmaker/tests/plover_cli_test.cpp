// plover as a user starts it: a separate process on a machine in a temporary folder, then the
// groups it made listed by grplist; a second copy while the first holds its lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testkit/program_process.h"

using testkit::TempFolder;

namespace {

class PloverCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Folder("c/WINDOWS");
        dir_.File("c/TOOLS/PLOVER.INI",
                  "[GroupLink]\r\nGruppenName=Werkzeuge\r\nAnzahlGruppendateien=2\r\n"
                  "GruppenDateien=EDIT.EXE,VIEW.EXE\r\nNamen=Editor,Betrachter\r\n"
                  "WorkingDir=QUILLET20DIR\\DATA,WORK\r\n");
    }

    // Runs a built program with the machine's drive C; its exit code and standard output.
    std::pair<int, std::string> Run(const std::string& program, const std::string& options) const {
        return Capture(program, " --drive C=" + (dir_ / "c").string() + " " + options,
                       " 2>/dev/null");
    }
    // Runs a built program with `options` alone; its exit code and standard error.
    std::pair<int, std::string> RunForErrors(const std::string& program,
                                             const std::string& options) const {
        return Capture(program, " " + options, " 2>&1 >/dev/null");
    }
    static std::pair<int, std::string> Capture(const std::string& program,
                                               const std::string& options,
                                               const std::string& redirection) {
        const testkit::Captured run =
            testkit::Capture(testkit::BuiltProgram(program) + options + redirection);
        return {run.status, run.out};
    }

    TempFolder dir_;
};

TEST_F(PloverCliTest, MakesTheGroupThatGrplistShows) {
    EXPECT_EQ(Run("plover", "--program C:\\\\TOOLS\\\\PLOVER.EXE -- C:\\\\APP").first, 0);
    const auto [code, listing] = Run("grplist", "");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(listing,
              "Group 1: Werkzeuge (C:\\WINDOWS\\WERKZEUG.GRP, 2 items)\n"
              "  Editor\n"
              "    command line:      C:\\TOOLS\\EDIT.EXE\n"
              "    working directory: C:\\APP\\DATA\n"
              "    icon:              C:\\TOOLS\\EDIT.EXE, index 0\n"
              "    position:          96, 0\n"
              "  Betrachter\n"
              "    command line:      C:\\TOOLS\\VIEW.EXE\n"
              "    working directory: C:\\TOOLS\\WORK\n"
              "    icon:              C:\\TOOLS\\VIEW.EXE, index 0\n"
              "    position:          192, 0\n");
}

TEST_F(PloverCliTest, MissingScriptOptionsAndHelp) {
    EXPECT_EQ(Run("plover", "--accept-defaults --program C:\\\\NOWHERE\\\\PLOVER.EXE").first, 1);
    EXPECT_EQ(Run("plover", "--bogus").first, 2);
    const auto [code, help] = Run("plover", "--help");
    EXPECT_EQ(code, 0);
    for (const char* part : {"QUILLET20DIR", "--program DOSPATH", "C:\\PLOVER\\PLOVER.EXE",
                             "--machine DIR", "--answers FILE", "Exit codes"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

// A second copy for the same program folder ends at once with 0 and touches no group; the lock
// is on the script itself, so no lock file appears on the host, and it goes with the program.
TEST_F(PloverCliTest, SecondCopyWhileOneRunsAndNoLockFileAnywhere) {
    const auto lockFiles = [] {
        std::set<std::string> names;
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            if (e.path().extension() == ".lock") names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> before = lockFiles();
    const std::string options = "--program C:\\\\TOOLS\\\\PLOVER.EXE -- C:\\\\APP";
    {
        const int fd = ::open((dir_ / "c/TOOLS/PLOVER.INI").c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(Run("plover", options).first, 0);
        EXPECT_FALSE(std::filesystem::exists(dir_ / "c/WINDOWS/PROGMAN.INI"));
        ::close(fd);
    }
    EXPECT_EQ(Run("plover", options).first, 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "c/WINDOWS/WERKZEUG.GRP"));
    EXPECT_EQ(lockFiles(), before);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.path()))
        EXPECT_NE(e.path().extension(), ".lock") << e.path();
}

// A profile file that is a folder on the host ends the program with its reason and status 1
// or 2, never with an abort: PROGMAN.INI for the group maker and the listing, machine.ini for
// every program that reads a machine folder.
struct FolderCase {
    const char* program;
    const char* folder;   // made a folder, below the test's folder
    const char* options;  // %C stands for the host folder of drive C, %M for the machine folder
    int status;
    const char* reason;
};

class ProfileFolderTest : public PloverCliTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ProfileFolderTest, EndsWithTheReason) {
    const FolderCase& c = GetParam();
    dir_.Folder(c.folder);
    std::string options = c.options;
    for (const auto& [mark, path] : std::vector<std::pair<std::string, std::string>>{
             {"%C", (dir_ / "c").string()}, {"%M", (dir_ / "m").string()}})
        for (std::size_t at; (at = options.find(mark)) != std::string::npos;)
            options.replace(at, mark.size(), path);
    const auto [code, errors] = RunForErrors(c.program, options);
    EXPECT_EQ(code, c.status) << errors;
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    EXPECT_NE(errors.find("Is a directory"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("basic_filebuf"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFolderTest,
    ::testing::Values(
        FolderCase{"plover", "c/WINDOWS/PROGMAN.INI",
                   "--drive C=%C --accept-defaults --program C:\\\\TOOLS\\\\PLOVER.EXE", 1,
                   "PROGMAN.INI cannot be read"},
        FolderCase{"grplist", "c/WINDOWS/PROGMAN.INI", "--drive C=%C", 1,
                   "PROGMAN.INI cannot be read"},
        FolderCase{"grplist", "m/machine.ini", "--machine %M", 2, "machine.ini"},
        FolderCase{"plover", "m/machine.ini", "--machine %M --accept-defaults", 2, "machine.ini"}));

}  // namespace
