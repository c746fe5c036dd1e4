#include "platform/machine/machine.h"

#include <gtest/gtest.h>

#include "platform/machine/machine_options.h"
#include "platform/machine/windows_info.h"
#include "platform/user/environment.h"
#include "testkit/temp_folder.h"

using testkit::TempFolder;

namespace {

namespace fs = std::filesystem;
using platform::Machine;

TEST(MachineTest, LoadsDrivesFloppyAndWindows) {
    TempFolder dir;
    const fs::path c = dir.Folder("drive_c");
    const fs::path d = dir.Folder("elsewhere/data");
    dir.Folder("disks/one");
    dir.Folder("disks/two");
    dir.File("machine.ini", "[Drives]\r\nC=drive_c\r\nd = " + d.string() +
                                "\r\n[Floppy]\r\nDrive=B\r\nDisk1=disks/one\r\nDisk2=disks/two\r\n"
                                "[Windows]\r\nDirectory=C:\\WIN31\r\nVersion=3.0\r\n");
    std::string error;
    auto machine = Machine::LoadFromFolder(dir.path(), error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->drives.at('C'), fs::canonical(c));
    EXPECT_EQ(machine->drives.at('D'), fs::canonical(d));
    EXPECT_EQ(machine->floppyDrive, 'B');
    EXPECT_TRUE(machine->IsFloppy('B'));
    EXPECT_EQ(machine->DiskCount(), 2);
    EXPECT_EQ(machine->DriveFolder('B'), fs::canonical(dir / "disks/one"));
    EXPECT_TRUE(machine->InsertDisk(2));
    EXPECT_EQ(machine->DriveFolder('B'), fs::canonical(dir / "disks/two"));
    EXPECT_TRUE(machine->InsertDisk(0));
    EXPECT_FALSE(machine->DriveFolder('B'));
    EXPECT_TRUE(machine->HasDrive('B'));
    EXPECT_FALSE(machine->InsertDisk(3));
    EXPECT_FALSE(machine->HasDrive('A'));
    EXPECT_FALSE(machine->DriveFolder('E'));
    EXPECT_EQ(machine->windowsDirectory, "C:\\WIN31");
    EXPECT_EQ(machine->systemDirectory, "C:\\WIN31\\SYSTEM");
    EXPECT_EQ(machine->windowsVersion, 0x0003);
}

TEST(MachineTest, DefaultsWithoutWindowsSection) {
    TempFolder dir;
    dir.Folder("c");
    dir.File("machine.ini", "[Drives]\nC=c\n");
    std::string error;
    auto machine = Machine::LoadFromFolder(dir.path(), error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->floppyDrive, 0);
    EXPECT_EQ(machine->windowsDirectory, "C:\\WINDOWS");
    EXPECT_EQ(machine->systemDirectory, "C:\\WINDOWS\\SYSTEM");
    EXPECT_EQ(machine->windowsVersion, 0x0A03);
}

struct BadMachine {
    const char* name;
    const char* ini;
    const char* message;  // part of the error text
};

class BadMachineTest : public testing::TestWithParam<BadMachine> {};

TEST_P(BadMachineTest, ReportsTheProblem) {
    TempFolder dir;
    dir.Folder("c");
    dir.Folder("d1");
    dir.File("machine.ini", GetParam().ini);
    std::string error;
    EXPECT_FALSE(Machine::LoadFromFolder(dir.path(), error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMachineTest,
    testing::Values(BadMachine{"MissingFolder", "[Drives]\nC=nowhere\n", "does not exist"},
                    BadMachine{"BadLetter", "[Drives]\nCC=c\n", "not a drive letter"},
                    BadMachine{"FloppyIsFixed", "[Drives]\nA=c\n[Floppy]\nDisk1=d1\n", "both"},
                    BadMachine{"DiskGap", "[Floppy]\nDisk1=d1\nDisk3=d1\n", "Disk3"},
                    BadMachine{"UnknownFloppyKey", "[Floppy]\nDisks=d1\n", "unknown key"},
                    BadMachine{"BadVersion", "[Windows]\nVersion=three\n", "Version"},
                    BadMachine{"BadWindowsFolder", "[Windows]\nDirectory=WINDOWS\n", "DOS path"}),
    [](const testing::TestParamInfo<BadMachine>& param) { return std::string(param.param.name); });

TEST(MachineTest, MissingMachineFile) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(Machine::LoadFromFolder(dir.path(), error));
    EXPECT_NE(error.find("machine.ini"), std::string::npos);
}

TEST(MachineTest, VersionTexts) {
    EXPECT_EQ(platform::ParseWindowsVersion("3.10"), 0x0A03);
    EXPECT_EQ(platform::ParseWindowsVersion("3.1"), 0x0A03);
    EXPECT_EQ(platform::ParseWindowsVersion("3.00"), 0x0003);
    EXPECT_EQ(platform::ParseWindowsVersion("3"), 0x0003);
    EXPECT_FALSE(platform::ParseWindowsVersion("3.100"));
    EXPECT_FALSE(platform::ParseWindowsVersion("x"));
}

TEST(MachineOptionsTest, TakesItsOptionsAndLeavesTheRest) {
    std::vector<std::string> args{"prog",    "--disk",   "d1",   "-v", "--disk=d2",
                                  "--drive", "c=/tmp/x", "file", "--", "--disk"};
    platform::MachineOptions options;
    std::string error;
    ASSERT_TRUE(platform::TakeMachineOptions(args, options, error)) << error;
    EXPECT_EQ(args, (std::vector<std::string>{"prog", "-v", "file", "--", "--disk"}));
    ASSERT_EQ(options.disks.size(), 2u);
    EXPECT_EQ(options.disks[1], fs::path("d2"));
    ASSERT_EQ(options.drives.size(), 1u);
    EXPECT_EQ(options.drives[0].first, 'C');
    EXPECT_EQ(options.drives[0].second, fs::path("/tmp/x"));
    EXPECT_FALSE(options.machineFolder);
}

TEST(MachineOptionsTest, RejectsMalformedOptions) {
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"p", "--disk"},
                                                {"p", "--drive", "C"},
                                                {"p", "--drive=1=x"},
                                                {"p", "--machine=a", "--machine", "b"},
                                                {"p", "--machine="}}) {
        std::vector<std::string> args = bad;
        platform::MachineOptions options;
        std::string error;
        EXPECT_FALSE(platform::TakeMachineOptions(args, options, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(MachineOptionsTest, DisksAloneMakeAFloppyOnlyMachine) {
    TempFolder dir;
    platform::MachineOptions options;
    options.disks = {dir.Folder("one"), dir.Folder("two")};
    std::string error;
    auto machine = platform::MachineFromOptions(options, error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->floppyDrive, 'A');
    EXPECT_EQ(machine->insertedDisk, 1);
    EXPECT_EQ(machine->DiskCount(), 2);
    EXPECT_FALSE(machine->HasDrive('C'));
}

TEST(MachineOptionsTest, DrivesOverrideTheMachineFolder) {
    TempFolder dir;
    dir.Folder("c");
    dir.Folder("d1");
    const fs::path other = dir.Folder("other");
    dir.File("machine.ini", "[Drives]\nC=c\n[Floppy]\nDisk1=d1\n");
    platform::MachineOptions options;
    options.machineFolder = dir.path();
    options.drives = {{'C', other}};
    options.disks = {other};
    std::string error;
    auto machine = platform::MachineFromOptions(options, error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->drives.at('C'), fs::canonical(other));
    ASSERT_EQ(machine->DiskCount(), 1);
    EXPECT_EQ(machine->disks[0], fs::canonical(other));

    options.drives = {{'A', other}};
    EXPECT_FALSE(platform::MachineFromOptions(options, error));
    EXPECT_NE(error.find("floppy"), std::string::npos);
    options.drives = {{'D', dir / "missing"}};
    EXPECT_FALSE(platform::MachineFromOptions(options, error));
    EXPECT_NE(error.find("does not exist"), std::string::npos);
}

TEST(MachineOptionsTest, NoOptionsGiveTheDefaultMachine) {
    std::vector<std::string> args{"prog"};
    std::string error;
    ASSERT_TRUE(platform::SetUpMachineFromArgs(args, error)) << error;
    EXPECT_EQ(platform::CurrentMachine().drives.at('C'), fs::canonical(fs::current_path()));
    EXPECT_FALSE(platform::CurrentMachine().floppyDrive);
}

TEST(WindowsInfoTest, FoldersNeverOverflowAndVersionFollowsTheMachine) {
    Machine machine;
    machine.windowsDirectory = "C:\\WINDOWS";
    machine.windowsVersion = 0x0003;
    platform::SetCurrentMachine(machine);
    EXPECT_EQ(LOWORD(GetVersion()), 0x0003);
    char buffer[11];
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");
    char small[10] = "untouched";
    EXPECT_EQ(GetWindowsDirectory(small, sizeof small), 11u);
    EXPECT_STREQ(small, "untouched");
    EXPECT_EQ(GetSystemDirectory(nullptr, 0), 18u);
}

}  // namespace
