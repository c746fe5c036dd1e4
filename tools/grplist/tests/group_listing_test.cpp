// The listing of a machine's groups, after the Program Manager made them, as text and JSON, and
// the command's exit codes.
#include "tools/grplist/group_listing.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/machine/machine.h"
#include "platform/machine/progman_commands.h"
#include "testkit/program_process.h"
#include "testkit/test_machine.h"

namespace {

class GroupListingTest : public ::testing::Test {
  protected:
    // Runs one Program Manager command block in a fresh session and fails the test with the
    // command's error when it is refused.
    void Execute(std::string_view block) {
        platform::progman::Session session;
        std::string error;
        ASSERT_TRUE(platform::progman::ExecuteBlock(block, session, error)) << error;
    }

    // Runs the built command on this machine; its exit code and standard output.
    std::pair<int, std::string> Run(const std::string& options) const {
        // Only drive C is mapped, to the machine's c folder; standard error goes to /dev/null, so
        // only standard output is compared.
        const testkit::Captured run = testkit::Capture(testkit::BuiltProgram("grplist") +
                                                       " --drive C=" + (dir_ / "c").string() + " " +
                                                       options + " 2>/dev/null");
        return {run.status, run.out};
    }

    testkit::TestMachine machine_{testkit::MachineShape().Folder("c/WINDOWS")};
    // Bound to the machine's folder; it is declared after machine_, so machine_ already exists
    // when the reference is bound.
    const testkit::TempFolder& dir_ = machine_.Dir();
};

TEST_F(GroupListingTest, ItemsAsTextAndJson) {
    // In each AddItem the third and fourth fields are left empty and the fifth and sixth give the
    // position, as the expected listing shows; the icon is then the command line with index 0.
    Execute(
        "[CreateGroup(Spiele)][AddItem(C:\\GAMES\\SOL.EXE,Solit\xe4r,,,0,0,C:\\GAMES)]"
        "[AddItem(C:\\GAMES\\MINE.EXE,Minen,,,96,0,)]");
    Execute("[CreateGroup(Leer)]");
    std::string error;
    const auto groups = grplist::ListMachineGroups(error);
    ASSERT_TRUE(groups) << error;
    // Groups come in PROGMAN.INI order numbered from 1, each file in C:\WINDOWS named after the
    // group in capitals; the title's single Windows-1252 byte becomes two UTF-8 bytes, and an
    // empty working directory still gets its line.
    EXPECT_EQ(grplist::FormatText(*groups),
              "Group 1: Spiele (C:\\WINDOWS\\SPIELE.GRP, 2 items)\n"
              "  Solit\xc3\xa4r\n"
              "    command line:      C:\\GAMES\\SOL.EXE\n"
              "    working directory: C:\\GAMES\n"
              "    icon:              C:\\GAMES\\SOL.EXE, index 0\n"
              "    position:          0, 0\n"
              "  Minen\n"
              "    command line:      C:\\GAMES\\MINE.EXE\n"
              "    working directory: \n"
              "    icon:              C:\\GAMES\\MINE.EXE, index 0\n"
              "    position:          96, 0\n"
              "Group 2: Leer (C:\\WINDOWS\\LEER.GRP, 0 items)\n");
    // The JSON doubles each backslash, keeps every field even when empty, and gives an empty group
    // an empty items array.
    EXPECT_EQ(
        grplist::FormatJson(*groups),
        "{\"groups\":[{\"number\":1,\"file\":\"C:\\\\WINDOWS\\\\SPIELE.GRP\",\"name\":"
        "\"Spiele\",\"show\":1,\"items\":[{\"title\":\"Solit\xc3\xa4r\",\"command\":"
        "\"C:\\\\GAMES\\\\SOL.EXE\",\"workingDirectory\":\"C:\\\\GAMES\",\"iconPath\":"
        "\"C:\\\\GAMES\\\\SOL.EXE\",\"iconIndex\":0,\"x\":0,\"y\":0},{\"title\":\"Minen\","
        "\"command\":\"C:\\\\GAMES\\\\MINE.EXE\",\"workingDirectory\":\"\",\"iconPath\":"
        "\"C:\\\\GAMES\\\\MINE.EXE\",\"iconIndex\":0,\"x\":96,\"y\":0}]},{\"number\":2,"
        "\"file\":\"C:\\\\WINDOWS\\\\LEER.GRP\",\"name\":\"Leer\",\"show\":1,\"items\":[]}]}\n");
}

TEST_F(GroupListingTest, CommandExitCodes) {
    // With only an empty Windows folder there are no groups, which still exits 0.
    EXPECT_EQ(Run(""), std::make_pair(0, std::string("No groups.\n")));
    Execute("[CreateGroup(A)]");
    const auto [code, json] = Run("--json");
    EXPECT_EQ(code, 0);
    EXPECT_NE(json.find("\"name\":\"A\""), std::string::npos) << json;
    // Overwriting the group file with other bytes makes it unreadable: the exit code becomes 1.
    dir_.File("c/WINDOWS/A.GRP", "damaged");
    EXPECT_EQ(Run("").first, 1);
    std::filesystem::remove_all(dir_ / "c/WINDOWS");
    // Without the Windows folder there is nothing to list: exit 1.
    EXPECT_EQ(Run("").first, 1);
    // Wrong arguments give 2 even now, because arguments are checked before the groups are read.
    EXPECT_EQ(Run("--bogus").first, 2);
}

}  // namespace
