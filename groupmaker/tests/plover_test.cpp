// PLOVER run in this process on a small machine with the machine's Program Manager: the items it
// makes, the missing script, a second copy, no Program Manager, and what it puts on the record.
#include "groupmaker/plover.h"

#include <gtest/gtest.h>

#include <string>

#include "common/grp/group_file.h"
#include "platform/base/profile_file.h"
#include "platform/frontend/automation.h"
#include "platform/machine/machine.h"
#include "platform/user/dialog.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "testkit/test_machine.h"

using testkit::TempFolder;

namespace {

// Each test gets a machine with C:\WINDOWS and C:\TOOLS on a host folder, plus an automation
// object whose log records dialogs, message boxes, notes and command blocks.
class PloverTest : public ::testing::Test {
  protected:
    // Empty settings keep the machine's defaults; the test without a Program Manager replaces them
    // with progman=0.
    void SetUp() override { Machine(""); }

    void Machine(std::string_view settings) { machine_.Settings(settings); }

    // The script is put beside C:\TOOLS\PLOVER.EXE, the path Run announces for the module.
    void Script(std::string_view text) const { dir_.File("c/TOOLS/PLOVER.INI", text); }

    // A nonzero `previous` instance makes PLOVER behave as a second copy.
    int Run(const char* commandLine = "C:\\APP", HINSTANCE previous = HINSTANCE{}) {
        const HINSTANCE instance = plover::AnnouncePloverModule("C:\\TOOLS\\PLOVER.EXE");
        return PloverMain(instance, previous, commandLine, SW_SHOWNORMAL);
    }

    // Gives nullopt when no group file was written; a parse error is dropped and also yields
    // nullopt.
    std::optional<grp::Group> Group(std::string_view hostName) const {
        const auto file = dir_ / "c/WINDOWS" / hostName;
        if (!std::filesystem::exists(file)) return std::nullopt;
        const std::string bytes = TempFolder::Read(file);
        std::string error;
        return grp::ReadGroupFile(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
    }

    bool Logged(std::string_view part) const {
        for (const std::string& line : automation_.Log().Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    testkit::TestMachine machine_{testkit::MachineShape().Folder("c/WINDOWS").Folder("c/TOOLS")};
    // Declared after machine_, so it binds only once the machine and its folder exist.
    const testkit::TempFolder& dir_ = machine_.Dir();
    frontend::Automation automation_;
};

// Three files but only two names, so the third title is "."; working directories follow the marker
// rule (C:\APP\DATA), a plain name (C:\TOOLS\WORK) and an empty element (C:\TOOLS\); x is 96, 192
// and 288.
TEST_F(PloverTest, ThreeItemsStandThreeSixAndNineIconWidthsFromTheLeft) {
    Script(
        "[GroupLink]\nGruppenName=Werkzeuge\nAnzahlGruppendateien=3\n"
        "GruppenDateien=APP.EXE,EDIT.EXE,VIEW.EXE\nNamen=App,Editor\n"
        "WorkingDir=QUILLET20DIR\\DATA,WORK\n");
    EXPECT_EQ(Run(), 0);
    const auto group = Group("WERKZEUG.GRP");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "Werkzeuge");
    ASSERT_EQ(group->slots.size(), 3u);
    const char* titles[] = {"App", "Editor", "."};
    const char* commands[] = {"C:\\TOOLS\\APP.EXE", "C:\\TOOLS\\EDIT.EXE", "C:\\TOOLS\\VIEW.EXE"};
    const char* dirs[] = {"C:\\APP\\DATA", "C:\\TOOLS\\WORK", "C:\\TOOLS\\"};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(group->slots[k]);
        EXPECT_EQ(group->slots[k]->title, titles[k]);
        EXPECT_EQ(group->slots[k]->command, commands[k]);  // no test that the file exists
        EXPECT_EQ(group->slots[k]->workingDirectory, dirs[k]);
        EXPECT_EQ(group->slots[k]->x, (k + 1) * 3 * 32);
        EXPECT_EQ(group->slots[k]->y, 0);
    }
    EXPECT_TRUE(Logged(R"("event":"dialog","template":"PLOVER4QUILLET","caption":"Installation")"));
    EXPECT_FALSE(Logged(R"("event":"message")"));
    // All entries are done before the loop runs, so when the acknowledgements arrive the state
    // knows only the last block handed over: the first acknowledgement frees its block, the
    // later ones find the state idle and their blocks stay with PLOVER until it ends, as Windows
    // frees a program's shareable blocks with the program.
    EXPECT_EQ(platform::CurrentTask().memoryUsed, 2u * 3000u);
    // The log doubles backslashes; the last block has the "." title and x 288.
    EXPECT_TRUE(Logged("[CreateGroup(Werkzeuge)][AddItem(C:\\\\TOOLS\\\\VIEW.EXE,.,,,288,0,"));
}

TEST_F(PloverTest, MissingScriptShowsTheMessageAndEndsWithOne) {
    // Pressing OK lets Run return instead of waiting on the box.
    automation_.OnMessageBox("plover.ini", [&](HWND box) { automation_.Press(box, IDOK); });
    EXPECT_EQ(Run(), plover::kMissingScriptExitCode);
    EXPECT_TRUE(Logged(
        R"({"event":"message","caption":"Installation","text":"Datei ´plover.ini´ nicht gefunden","buttons":"OK"})"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "c/WINDOWS/PROGMAN.INI"));
}

TEST_F(PloverTest, ASecondCopyEndsAtOnce) {
    Script("[GroupLink]\nGruppenName=G\nAnzahlGruppendateien=1\nGruppenDateien=A.EXE\n");
    // Any nonzero previous instance counts; nothing is logged, so no dialog, message or block
    // appears.
    EXPECT_EQ(Run("C:\\APP", HandleFromWord<HINSTANCE>(0x0100)), 0);
    EXPECT_TRUE(automation_.Log().Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "c/WINDOWS/PROGMAN.INI"));
}

TEST_F(PloverTest, WithoutProgramManagerEveryEntryIsPassedOverSilently) {
    // With progman=0 no group is created and no message box is shown, yet the exit code stays 0.
    Machine("[Devices]\nprogman=0\n");
    Script("[GroupLink]\nGruppenName=G\nAnzahlGruppendateien=2\nGruppenDateien=A.EXE,B.EXE\n");
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(Logged(R"("event":"message")"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "c/WINDOWS/PROGMAN.INI"));
}

TEST_F(PloverTest, AnEntryWhosePathWouldNotFitIsPassedOverOnTheRecord) {
    // "C:\TOOLS\" plus 80 characters is 89, over the 79 allowed, so entry 0 is passed over; entry
    // 1 keeps x = 2 x 3 x 32 = 192 because x comes from k, not from its slot.
    Script("[GroupLink]\nGruppenName=G\nAnzahlGruppendateien=2\nGruppenDateien=" +
           std::string(80, 'X') + ",B.EXE\nNamen=Lang,Kurz\n");
    EXPECT_EQ(Run(), 0);
    const auto group = Group("G.GRP");
    ASSERT_TRUE(group);
    ASSERT_EQ(group->slots.size(), 1u);
    EXPECT_EQ(group->slots[0]->title, "Kurz");
    EXPECT_EQ(group->slots[0]->x, 2 * 3 * 32);
    EXPECT_TRUE(
        Logged(R"("event":"note","from":"PLOVER","text":"entry 0 passed over: command line)"));
}

// Handles nothing, so the dialog shows only what its template and class give it.
BOOL PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

TEST_F(PloverTest, TheDialogShowsItsTextCentredOnWhite) {
    const HINSTANCE instance = plover::AnnouncePloverModule("C:\\TOOLS\\PLOVER.EXE");
    ASSERT_TRUE(plover::RegisterPloverClass(instance));
    const HWND dialog = CreateDialog(instance, "PLOVER4QUILLET", HWND{}, &PlainDialogProc);
    ASSERT_FALSE(IsNull(dialog));
    const auto folder = std::filesystem::path(KIT_BINARY_DIR) / "snapshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(automation_.SaveSnapshot(dialog, folder / "plover_dialog.png"));
    RECT client;
    GetClientRect(dialog, &client);
    // At two pixels per dialog unit, the 89 x 19 template gives a 178 x 38 client area.
    EXPECT_EQ(client.right, 89 * 2);  // 89 x 19 dialog units
    EXPECT_EQ(client.bottom, 19 * 2);
    EXPECT_EQ(automation_.Pixel(dialog, 1, 1), 0xFFFFFFu);  // the class's white brush
    DestroyWindow(dialog);
}

}  // namespace
