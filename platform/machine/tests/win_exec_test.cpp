// Program starts and help calls on the machine: host commands of [Programs] (never through a
// shell), programs recorded as started, missing ones failing as DOS does, and WinHelp.
#include "platform/machine/win_exec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/machine/machine.h"
#include "platform/machine/win_help.h"
#include "platform/user/frontend.h"
#include "testkit/test_machine.h"

namespace {

namespace fs = std::filesystem;

class Calls : public platform::Frontend {
  public:
    bool WaitForInput(std::optional<DWORD>) override { return false; }
    void ProgramStarted(std::string_view line, std::string_view how, UINT result) override {
        started.push_back(std::string(line) + " | " + std::string(how) + " | " +
                          std::to_string(result));
    }
    void HelpCalled(std::string_view file, std::string_view command, bool opened) override {
        help.push_back(std::string(file) + " " + std::string(command) + (opened ? " +" : " -"));
    }
    std::vector<std::string> started, help;
};

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = platform::SetFrontend(&calls_);
        dir_.File("c/APP/PROG.EXE", "MZ");
        dir_.File("c/WINDOWS/NOTEPAD.EXE", "MZ");
        dir_.File("c/APP/HILFE.HLP", "?_");
        // The mapped programs are on the machine (but C:\TOOLS\CFG.EXE is not).
        dir_.File("c/APP/SETUP.EXE", "MZ");
        dir_.File("c/WINDOWS/BROKEN.EXE", "MZ");
        machine_.Settings(
            "[Programs]\nSETUP.EXE=/usr/bin/touch\nC:\\TOOLS\\CFG.EXE=/usr/bin/touch -c\n"
            "BROKEN.EXE=/nonexistent/program\n");
    }
    void TearDown() override { platform::SetFrontend(previous_); }
    // The program runs without being waited for: give it a moment to leave its trace.
    static bool AppearsSoon(const fs::path& file) {
        for (int i = 0; i < 200 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(file);
    }

    testkit::TestMachine machine_;
    const testkit::TempFolder& dir_ = machine_.Dir();
    Calls calls_;
    platform::Frontend* previous_ = nullptr;
};

TEST_F(ServicesTest, ProgramsOfTheMachineRunAsHostCommandsWithoutAShell) {
    const std::string made = (dir_ / "made").string();
    const std::string line = "C:\\APP\\SETUP.EXE " + made + " " + (dir_ / "b;touch").string();
    EXPECT_GT(WinExec(line.c_str(), 1), 31u);
    EXPECT_TRUE(AppearsSoon(dir_ / "made"));
    EXPECT_TRUE(AppearsSoon(dir_ / "b;touch")) << "the argument is one word, not a command";
    EXPECT_FALSE(fs::exists(dir_ / "b"));
    EXPECT_EQ(calls_.started, (std::vector<std::string>{line + " | host | 33"}));
}

TEST_F(ServicesTest, TheOutcomeOfEachKindOfProgram) {
    struct Case {
        const char* line;
        const char* how;
        UINT result;
    } cases[] = {
        {"C:\\APP\\PROG.EXE /Q C:\\APP", "recorded", 33},
        {"c:\\app\\prog", "recorded", 33},         // .EXE added, case ignored
        {"NOTEPAD.EXE LIES.TXT", "recorded", 33},  // a bare name is found in the Windows folder
        {"C:\\APP\\NONE.EXE", "not found", 2},
        {"C:\\NODIR\\NONE.EXE", "not found", 3},
        {"D:\\PROG.EXE", "not found", 3},
        // Only the path named in [Programs] runs its host command; another CFG.EXE does not.
        {"C:\\APP\\CFG.EXE", "not found", 2},
        {"BROKEN.EXE", "not found", 2},
        {"", "not found", 2},
    };
    for (const Case& c : cases) {
        calls_.started.clear();
        EXPECT_EQ(WinExec(c.line, 1), c.result) << c.line;
        EXPECT_EQ(calls_.started, (std::vector<std::string>{std::string(c.line) + " | " + c.how +
                                                            " | " + std::to_string(c.result)}))
            << c.line;
    }
}

// Windows starts only a program file that is there: a program missing on the machine fails as
// DOS says, whatever would run it.
TEST_F(ServicesTest, AProgramMissingOnTheMachineIsNeverStarted) {
    const std::string made = (dir_ / "made").string();
    struct Case {
        std::string line;
        UINT result;
    } cases[] = {
        {"A:\\SETUP.EXE " + made, 3},           // mapped by its bare name; no drive A
        {"C:\\WINDOWS\\SETUP.EXE " + made, 2},  // mapped by its bare name; not in that folder
        {"C:\\TOOLS\\CFG.EXE " + made, 3},      // mapped by its path; no folder C:\TOOLS
        {"C:\\APP\\PLOVER.EXE C:\\APP", 2},     // our group maker; no PLOVER.EXE in C:\APP
        {"PLOVER.EXE", 2},
    };
    for (const Case& c : cases) {
        calls_.started.clear();
        EXPECT_EQ(WinExec(c.line.c_str(), 1), c.result) << c.line;
        EXPECT_EQ(calls_.started, (std::vector<std::string>{c.line + " | not found | " +
                                                            std::to_string(c.result)}));
    }
}

TEST_F(ServicesTest, HelpIsRecordedAndFailsForAMissingFile) {
    EXPECT_TRUE(WinHelp(HWND{}, "C:\\APP\\HILFE.HLP", HELP_INDEX, 0));
    EXPECT_FALSE(WinHelp(HWND{}, "A:\\HILFE.HLP", HELP_INDEX, 0));
    EXPECT_TRUE(WinHelp(HWND{}, "HILFE.HLP", HELP_QUIT, 0));
    EXPECT_EQ(calls_.help,
              (std::vector<std::string>{"C:\\APP\\HILFE.HLP HELP_INDEX +",
                                        "A:\\HILFE.HLP HELP_INDEX -", "HILFE.HLP HELP_QUIT +"}));
}

}  // namespace
