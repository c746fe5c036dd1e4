/*
 * Checks how a machine is built and described. Machine::LoadFromFolder reads machine.ini into
 * drive folders, a floppy drive with its disk list, and a Windows folder and version; when
 * anything is wrong it fails with an error text naming the problem. TakeMachineOptions strips the
 * machine's own options from an argument list. MachineFromOptions lays those options over an
 * optional machine folder, and command-line drives, disks and --windows win over what machine.ini
 * says. The last test shows that the Windows information calls read from whichever machine
 * SetCurrentMachine made current.
 */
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
    // The lines end in CRLF, and one key is lower case with spaces around '='. Relative folders
    // resolve against the machine folder; absolute ones are taken as given.
    dir.File("machine.ini", "[Drives]\r\nC=drive_c\r\nd = " + d.string() +
                                "\r\n[Floppy]\r\nDrive=B\r\nDisk1=disks/one\r\nDisk2=disks/two\r\n"
                                "[Windows]\r\nDirectory=C:\\WIN31\r\nVersion=3.0\r\n");
    auto machine = Machine::LoadFromFolder(dir.path());
    ASSERT_TRUE(machine) << machine.error();
    EXPECT_EQ(machine->drives.at('C'), fs::canonical(c));
    EXPECT_EQ(machine->drives.at('D'), fs::canonical(d));
    EXPECT_EQ(machine->floppyDrive, 'B');
    EXPECT_TRUE(machine->IsFloppy('B'));
    EXPECT_EQ(machine->DiskCount(), 2);
    // The floppy starts with disk 1 inserted, so B: is disks/one.
    EXPECT_EQ(machine->DriveFolder('B'), fs::canonical(dir / "disks/one"));
    EXPECT_TRUE(machine->InsertDisk(2));
    EXPECT_EQ(machine->DriveFolder('B'), fs::canonical(dir / "disks/two"));
    EXPECT_TRUE(machine->InsertDisk(0));
    // With the drive emptied, B: has no folder but still exists as a drive.
    EXPECT_FALSE(machine->DriveFolder('B'));
    EXPECT_TRUE(machine->HasDrive('B'));
    // Only disks 0 to DiskCount() can be inserted, so 3 is refused for two disks.
    EXPECT_FALSE(machine->InsertDisk(3));
    EXPECT_FALSE(machine->HasDrive('A'));
    EXPECT_FALSE(machine->DriveFolder('E'));
    EXPECT_EQ(machine->windowsDirectory, "C:\\WIN31");
    // The system folder is derived as the Windows folder plus "\SYSTEM".
    EXPECT_EQ(machine->systemDirectory, "C:\\WIN31\\SYSTEM");
    EXPECT_EQ(machine->windowsVersion, 0x0003);
}

TEST(MachineTest, DefaultsWithoutWindowsSection) {
    TempFolder dir;
    dir.Folder("c");
    dir.File("machine.ini", "[Drives]\nC=c\n");
    auto machine = Machine::LoadFromFolder(dir.path());
    ASSERT_TRUE(machine) << machine.error();
    // Without a [Floppy] section the machine has no floppy drive (0).
    EXPECT_EQ(machine->floppyDrive, 0);
    EXPECT_EQ(machine->windowsDirectory, "C:\\WINDOWS");
    EXPECT_EQ(machine->systemDirectory, "C:\\WINDOWS\\SYSTEM");
    // 0x0A03 keeps the major version 3 in the low byte and minor 10 in the high byte, which is
    // 3.10.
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
    // Folders c and d1 exist, so only the ini text can be at fault.
    dir.Folder("c");
    dir.Folder("d1");
    dir.File("machine.ini", GetParam().ini);
    const auto machine = Machine::LoadFromFolder(dir.path());
    EXPECT_FALSE(machine);
    EXPECT_NE(machine.error().find(GetParam().message), std::string::npos) << machine.error();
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
    const auto machine = Machine::LoadFromFolder(dir.path());
    EXPECT_FALSE(machine);
    // With no machine.ini, the error names the file it looked for.
    EXPECT_NE(machine.error().find("machine.ini"), std::string::npos);
}

TEST(MachineTest, VersionTexts) {
    EXPECT_EQ(platform::ParseWindowsVersion("3.10"), 0x0A03);
    // The minor part reads as two digits, so "3.1" means 3.10, and a third digit as in "3.100" is
    // refused.
    EXPECT_EQ(platform::ParseWindowsVersion("3.1"), 0x0A03);
    EXPECT_EQ(platform::ParseWindowsVersion("3.00"), 0x0003);
    EXPECT_EQ(platform::ParseWindowsVersion("3"), 0x0003);
    EXPECT_FALSE(platform::ParseWindowsVersion("3.100"));
    EXPECT_FALSE(platform::ParseWindowsVersion("x"));
}

TEST(MachineOptionsTest, TakesItsOptionsAndLeavesTheRest) {
    std::vector<std::string> args{"prog",    "--disk",   "d1",   "-v", "--disk=d2",
                                  "--drive", "c=/tmp/x", "file", "--", "--disk"};
    const auto taken = platform::TakeMachineOptions(args);
    ASSERT_TRUE(taken) << taken.error();
    const platform::MachineOptions& options = *taken;
    // Both "--disk d1" and "--disk=d2" are taken out. Unknown options and plain arguments stay in
    // order, and everything after "--" is left alone, including a "--disk".
    EXPECT_EQ(args, (std::vector<std::string>{"prog", "-v", "file", "--", "--disk"}));
    ASSERT_EQ(options.disks.size(), 2u);
    EXPECT_EQ(options.disks[1], fs::path("d2"));
    ASSERT_EQ(options.drives.size(), 1u);
    // The drive letter is stored in upper case.
    EXPECT_EQ(options.drives[0].first, 'C');
    EXPECT_EQ(options.drives[0].second, fs::path("/tmp/x"));
    EXPECT_FALSE(options.machineFolder);
}

TEST(MachineOptionsTest, RejectsMalformedOptions) {
    // The refused cases are a missing value, a drive spec without '=', a digit as a letter, a
    // second --machine, and an empty --machine path.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"p", "--disk"},
                                                {"p", "--drive", "C"},
                                                {"p", "--drive=1=x"},
                                                {"p", "--machine=a", "--machine", "b"},
                                                {"p", "--machine="}}) {
        std::vector<std::string> args = bad;
        const auto taken = platform::TakeMachineOptions(args);
        EXPECT_FALSE(taken) << bad.back();
        EXPECT_FALSE(taken.error().empty());
    }
}

TEST(MachineOptionsTest, DisksAloneMakeAFloppyOnlyMachine) {
    TempFolder dir;
    platform::MachineOptions options;
    options.disks = {dir.Folder("one"), dir.Folder("two")};
    auto machine = platform::MachineFromOptions(options);
    ASSERT_TRUE(machine) << machine.error();
    // Disks alone put the floppy on A: with disk 1 inserted and give no C:.
    EXPECT_EQ(machine->floppyDrive, 'A');
    EXPECT_EQ(machine->insertedDisk, 1);
    EXPECT_EQ(machine->DiskCount(), 2);
    EXPECT_FALSE(machine->HasDrive('C'));
}

// --windows sets the Windows folder (and SYSTEM below it; the drive letter in capitals, the rest
// as given, as from a machine.ini) without a machine.ini, over one that a machine.ini gives; a path
// that is no DOS folder, or on a drive the machine lacks, is refused.
TEST(MachineOptionsTest, WindowsFolderFromTheCommandLine) {
    TempFolder dir;
    dir.Folder("c");
    dir.File("m/machine.ini", "[Drives]\nC=../c\n[Windows]\nDirectory=C:\\WINDOWS\n");
    struct Case {
        std::vector<std::string> args;
        const char* windows;  // nullptr: refused
        const char* system;
    };
    const std::string c = "C=" + (dir / "c").string();
    const std::string m = (dir / "m").string();
    for (const Case& k :
         {Case{{"p", "--drive", c, "--windows", "c:\\win31\\"}, "C:\\win31", "C:\\win31\\SYSTEM"},
          Case{{"p", "--machine", m, "--windows=C:\\W"}, "C:\\W", "C:\\W\\SYSTEM"},
          Case{{"p", "--machine", m}, "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"},
          Case{{"p", "--windows", "C:\\WINDOWS"}, "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"},
          Case{{"p", "--drive", c, "--windows", "D:\\WINDOWS"}, nullptr, nullptr},
          Case{{"p", "--drive", c, "--windows", "WINDOWS"}, nullptr, nullptr},
          Case{{"p", "--drive", c, "--windows"}, nullptr, nullptr}}) {
        std::vector<std::string> args = k.args;
        const auto taken = platform::TakeMachineOptions(args);
        // A failed parse is turned into a failed Result, so both kinds of failure reach the same
        // check.
        const auto machine = taken
                                 ? platform::MachineFromOptions(*taken)
                                 : result::Result<platform::Machine>(result::Error(taken.error()));
        if (k.windows == nullptr) {
            EXPECT_FALSE(machine) << k.args.back();
            continue;
        }
        ASSERT_TRUE(machine) << machine.error();
        // Every option is consumed, leaving only the program name.
        EXPECT_EQ(args, std::vector<std::string>{"p"});
        EXPECT_EQ(machine->windowsDirectory, k.windows) << k.args.back();
        EXPECT_EQ(machine->systemDirectory, k.system) << k.args.back();
    }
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
    // Command-line disks replace the floppy list from machine.ini.
    options.disks = {other};
    auto machine = platform::MachineFromOptions(options);
    ASSERT_TRUE(machine) << machine.error();
    EXPECT_EQ(machine->drives.at('C'), fs::canonical(other));
    ASSERT_EQ(machine->DiskCount(), 1);
    EXPECT_EQ(machine->disks[0], fs::canonical(other));

    // The machine.ini floppy is on A:, so a command-line fixed drive A: is refused.
    options.drives = {{'A', other}};
    machine = platform::MachineFromOptions(options);
    EXPECT_FALSE(machine);
    EXPECT_NE(machine.error().find("floppy"), std::string::npos);
    options.drives = {{'D', dir / "missing"}};
    machine = platform::MachineFromOptions(options);
    EXPECT_FALSE(machine);
    EXPECT_NE(machine.error().find("does not exist"), std::string::npos);
}

TEST(MachineOptionsTest, NoOptionsGiveTheDefaultMachine) {
    std::vector<std::string> args{"prog"};
    const auto setUp = platform::SetUpMachineFromArgs(args);
    ASSERT_TRUE(setUp) << setUp.error();
    // With no options, C: is the process's current directory and there is no floppy.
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
    // When the folder fits, the result is its length without the NUL: 10 for "C:\WINDOWS", in a
    // buffer of 11.
    EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");
    char small[10] = "untouched";
    // A buffer that is too small is left untouched, and the result is the size needed including
    // the NUL: 11.
    EXPECT_EQ(GetWindowsDirectory(small, sizeof small), 11u);
    EXPECT_STREQ(small, "untouched");
    // "C:\WINDOWS\SYSTEM" has 17 characters, so 18 bytes are needed.
    EXPECT_EQ(GetSystemDirectory(nullptr, 0), 18u);
}

}  // namespace
