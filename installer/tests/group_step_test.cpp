// The group step on a test machine with the machine's Program Manager, run for each entry from
// the main dialog as the install run does (each step followed by a queue drain): the blocks,
// the items' positions, the icon and working-directory rules, a missing program file, no
// Program Manager, no memory; and the values' rules on their own.
#include "installer/progman/group_step.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/grp/group_file.h"
#include "installer/progman/group_values.h"
#include "installer/script/setup_script.h"
#include "installer/ui/main_dialog.h"
#include "platform/user/dialog.h"
#include "platform/user/global_memory.h"
#include "platform/user/task.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::TempFolder;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

TEST(GroupValues, WorkingDirectoryRules) {
    struct Case {
        std::optional<std::string> element;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, ""},         {".\\DATA", "C:\\APP\\DATA"},
        {".", "C:\\APP"},           {"\"sys\"", "C:\\WINDOWS\\SYSTEM"},
        {"\"Win\"", "C:\\WINDOWS"}, {"\"DEST\"", "C:\\APP"},
        {"D:\\WORK", "D:\\WORK"},   {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progman::WorkingDirectoryFor(c.element, "C:\\APP", "C:\\WINDOWS",
                                               "C:\\WINDOWS\\SYSTEM"),
                  c.expected)
            << c.element.value_or("(absent)");
}

TEST(GroupValues, IconRule) {
    EXPECT_EQ(progman::IconIndexFor(std::string("2"), "ICONS"), 2);
    EXPECT_EQ(progman::IconIndexFor(std::string("+0"), "ICONS"), 0);
    EXPECT_EQ(progman::IconIndexFor(std::string("3x"), "ICONS"), 3);
    EXPECT_FALSE(progman::IconIndexFor(std::string("-1"), "ICONS"));
    EXPECT_FALSE(progman::IconIndexFor(std::string("40000"), "ICONS"));  // negative as 16 bits
    EXPECT_FALSE(progman::IconIndexFor(std::string("2"), ""));
    EXPECT_FALSE(progman::IconIndexFor(std::nullopt, "ICONS"));
}

class GroupStepTest : public ::testing::Test {
  protected:
    // Runs the installer; while its main dialog waits for the first time, the target is C:\APP
    // and the group step runs for each entry, each followed by a queue drain; then Cancel.
    void RunSteps(int entries, const std::function<void()>& before = {}) {
        bool done = false;
        automation_.OnMessageBox("", [&](HWND box) { automation_.Press(box, IDOK); });
        automation_.OnDialog("TESSARO", [&](HWND dialog) {
            if (!done) {
                done = true;
                ui::MainDialog& main = *ui::TheMainDialog();
                InstallSession& session = main.Session();
                session.run.TargetDirectory = "C:\\APP";
                const progman::GroupSettings settings = progman::GroupSettingsOf(session.Script());
                if (before) before();
                for (int j = 0; j < entries; ++j) {
                    // What a plan of the run lists for the entry: the items that fit.
                    const progman::GroupItem item =
                        progman::GroupItemFor(settings, j, session.run.TargetDirectory);
                    if (item.leftOutBecause.empty()) fitting_.push_back(item.title);
                    progman::RunGroupStep(session, main.HWindow, {main.DdeServer, main.DdeState},
                                          session.run.TargetDirectory, settings, j);
                    automation_.Pump();
                }
                memoryAfter_ = platform::CurrentTask().memoryUsed;
                platform::SetGlobalMemoryLimit(0);
            }
            automation_.Press(dialog, IDCANCEL);
        });
        machine_.Run();
        ASSERT_TRUE(done);
    }

    std::vector<std::string> Lines(std::string_view part) const {
        std::vector<std::string> found;
        for (const std::string& line : automation_.Log().Lines())
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    grp::Group Group(std::string_view hostName) const {
        const std::string bytes = TempFolder::Read(machine_.Path("c/WINDOWS") / hostName);
        auto group =
            grp::ReadGroupFile({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        EXPECT_TRUE(group) << group.error();
        return group.value_or(grp::Group{});
    }

    frontend::Automation automation_;
    InstallerMachine machine_;
    std::size_t memoryAfter_ = 0;
    std::vector<std::string> fitting_;  // the titles of the entries whose item fits
};

constexpr char kThreeEntries[] =
    "[Programmgruppe]\nGruppeAnlegen=1\nGruppenName=Beispiel\nAnzahlGruppendateien=3\n"
    "GruppenDateien=APP.EXE,TOOL.EXE,DOCS\\READ.EXE\nNamen=App,Werkzeug,Lies mich\n"
    "IcoPos=2,-1\nWorkingDir=.\\DATA,\"sys\",\"DEST\"\nIcoName=APP.ICO\nIcoPath=ICONS\n";

TEST_F(GroupStepTest, ThreeEntriesThreeConversationsInARow) {
    machine_.Script(kThreeEntries);
    machine_.File("c/APP/APP.EXE", "x");
    machine_.File("c/APP/TOOL.EXE", "x");
    machine_.File("c/APP/DOCS/READ.EXE", "x");
    RunSteps(3);
    const auto blocks = Lines(R"("event":"note","from":"PROGMAN")");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_NE(
        blocks[0].find(
            R"([CreateGroup(Beispiel)][AddItem(C:\\APP\\APP.EXE,App,C:\\APP\\ICONS\\APP.ICO,2,0,0,C:\\APP\\DATA)][ShowGroup(Beispiel,1)]")"),
        std::string::npos)
        << blocks[0];
    EXPECT_NE(
        blocks[1].find(
            R"([CreateGroup(Beispiel)][AddItem(C:\\APP\\TOOL.EXE,Werkzeug,,,96,0,C:\\WINDOWS\\SYSTEM)][ShowGroup(Beispiel,1)]")"),
        std::string::npos)
        << blocks[1];
    EXPECT_NE(blocks[2].find(R"([AddItem(C:\\APP\\DOCS\\READ.EXE,Lies mich,,,192,0,C:\\APP)])"),
              std::string::npos)
        << blocks[2];
    const grp::Group group = Group("BEISPIEL.GRP");
    ASSERT_EQ(group.slots.size(), 3u);
    const int xs[] = {0, 96, 192};
    for (int j = 0; j < 3; ++j) {
        ASSERT_TRUE(group.slots[j]);
        EXPECT_EQ(group.slots[j]->x, xs[j]);
        EXPECT_EQ(group.slots[j]->y, 0);
    }
    // Every block came back with its acknowledgement and was freed.
    EXPECT_EQ(memoryAfter_, 0u);
    EXPECT_TRUE(Lines(R"("event":"message")").empty());
}

TEST_F(GroupStepTest, AMissingProgramFileLeavesAGapInTheRow) {
    machine_.Script(kThreeEntries);
    machine_.File("c/APP/APP.EXE", "x");
    machine_.File("c/APP/DOCS/READ.EXE", "x");
    RunSteps(3);
    const grp::Group group = Group("BEISPIEL.GRP");
    ASSERT_EQ(group.slots.size(), 2u);
    EXPECT_EQ(group.slots[0]->title, "App");
    EXPECT_EQ(group.slots[0]->x, 0);
    EXPECT_EQ(group.slots[1]->title, "Lies mich");
    EXPECT_EQ(group.slots[1]->x, 192);
    EXPECT_TRUE(Lines(R"("event":"message")").empty());
}

TEST_F(GroupStepTest, WithoutProgramManagerWarningEightOncePerEntry) {
    machine_.Script(kThreeEntries);
    machine_.Settings("[Devices]\nprogman=0\n");
    machine_.File("c/APP/APP.EXE", "x");
    RunSteps(3);
    EXPECT_EQ(Lines("Kann keine Verbindung zum Programmmanager herstellen.").size(), 3u);
    EXPECT_TRUE(Lines(R"("from":"PROGMAN")").empty());
    EXPECT_FALSE(std::filesystem::exists(machine_.Path("c/WINDOWS/PROGMAN.INI")));
}

TEST_F(GroupStepTest, NoMemoryForTheBlockWarningSevenAndNoItem) {
    machine_.Script(kThreeEntries);
    machine_.File("c/APP/APP.EXE", "x");
    RunSteps(1, [] { platform::SetGlobalMemoryLimit(platform::CurrentTask().memoryUsed + 100); });
    EXPECT_EQ(Lines("Zu wenig Speicher !").size(), 1u);
    EXPECT_TRUE(Lines(R"("from":"PROGMAN")").empty());
}

struct LeftOutCase {
    const char* name;
    std::string script;
    int entries;
    std::vector<std::string> titles;  // of the items the group gets
    std::string left;                 // how the message names the item left out
};

void PrintTo(const LeftOutCase& c, std::ostream* out) {
    *out << c.name;
}

class LeftOutTest : public GroupStepTest, public ::testing::WithParamInterface<LeftOutCase> {};

// An item too long for the Program Manager is left out: the group still comes with the other
// items, and the user is told which item it lacks.
TEST_P(LeftOutTest, AnItemTooLongIsLeftOutVisiblyAndTheGroupStays) {
    machine_.Script(GetParam().script);
    machine_.File("c/APP/APP.EXE", "x");
    machine_.File("c/APP/TOOL.EXE", "x");
    machine_.File("c/APP/DOCS/READ.EXE", "x");
    RunSteps(GetParam().entries);
    std::vector<std::string> titles;
    for (const auto& slot : Group("BEISPIEL.GRP").slots)
        if (slot) titles.push_back(slot->title);
    EXPECT_EQ(titles, GetParam().titles);
    // The item values a plan lists are the ones the step hands over.
    EXPECT_EQ(fitting_, GetParam().titles);
    const auto messages = Lines(R"("event":"message")");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Der Programmmanager hat den Befehl nicht ausgef"),
              std::string::npos)
        << messages[0];
    EXPECT_NE(messages[0].find(GetParam().left), std::string::npos) << messages[0];
}

const std::string kLongDir(70, 'D');

INSTANTIATE_TEST_SUITE_P(
    GroupStep, LeftOutTest,
    ::testing::Values(
        LeftOutCase{"OneOfThree",
                    "[Programmgruppe]\nGruppeAnlegen=1\nGruppenName=Beispiel\n"
                    "AnzahlGruppendateien=3\nGruppenDateien=APP.EXE,TOOL.EXE,DOCS\\READ.EXE\n"
                    "Namen=App,Werkzeug,Lies mich\nWorkingDir=.\\DATA,.\\" +
                        kLongDir + ",\"DEST\"\n",
                    3,
                    {"App", "Lies mich"},
                    R"(Werkzeug: C:\\APP\\TOOL.EXE)"},
        LeftOutCase{"TheOnlyOne",
                    "[Programmgruppe]\nGruppeAnlegen=1\nGruppenName=Beispiel\n"
                    "AnzahlGruppendateien=1\nGruppenDateien=APP.EXE\nWorkingDir=D:\\" +
                        kLongDir + "\n",
                    1,
                    {},
                    R"(APP.EXE: C:\\APP\\APP.EXE)"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace installer::testing
