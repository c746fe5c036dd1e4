// The rules of the menu services and the follow-up programs as plain functions: the conversion
// mark, where a named file is looked for, the follow-up command line, the printer of WIN.INI.
#include "installer/ui/script_files.h"

#include <gtest/gtest.h>

#include "installer/ui/print_service.h"

using installer::ui::TakeConversionMark;

using installer::ui::MarkedFileName;

namespace installer {
namespace {

// In these cases the mark is a comma followed by one last character. Any such character asks for
// conversion except '0', and the mark is removed either way. A comma further inside, as in
// A,B.TXT, stays part of the name. A bare ",1" leaves an empty name.
TEST(ScriptFiles, ConversionMark) {
    struct Case {
        const char* given;
        const char* name;
        bool convert;
    } cases[] = {
        {"README.TXT,1", "README.TXT", true},
        {"README.TXT,x", "README.TXT", true},
        {"README.TXT,0", "README.TXT", false},
        {"README.TXT", "README.TXT", false},
        {"A,B.TXT", "A,B.TXT", false},
        {",1", "", true},
        {"X", "X", false},
    };
    for (const Case& c : cases) {
        const MarkedFileName m = ui::TakeConversionMark(c.given);
        EXPECT_EQ(m.name, c.name) << c.given;
        EXPECT_EQ(m.convert, c.convert) << c.given;
    }
}

// On disk 1 the file is looked for in the installer's folder with its drive and directory dropped.
// From disk 2 on, the relative path is joined to the target directory, and a target already ending
// in a backslash, such as C:\, gets no second one.
TEST(ScriptFiles, LocationBeforeAndFromDiskTwo) {
    EXPECT_EQ(ui::LocateScriptFile("DOCS\\README.TXT", 1, "A:", "C:\\APP"), "A:\\README.TXT");
    EXPECT_EQ(ui::LocateScriptFile("C:DOCS\\README.TXT", 1, "A:\\SETUP", "C:\\APP"),
              "A:\\SETUP\\README.TXT");
    EXPECT_EQ(ui::LocateScriptFile("DOCS\\README.TXT", 2, "A:", "C:\\APP"),
              "C:\\APP\\DOCS\\README.TXT");
    EXPECT_EQ(ui::LocateScriptFile("README.TXT", 3, "A:", "C:\\"), "C:\\README.TXT");
}

// Only the program's file name is kept. It goes in the installer's folder on disk 1 and in the
// target directory from disk 2 on. The arguments follow unchanged, double blanks included, and the
// last flag appends the target directory as one more argument.
TEST(ScriptFiles, FollowUpCommandLine) {
    // The example of three disks, and the same on a single disk.
    EXPECT_EQ(ui::FollowUpCommandLine("C:\\TOOLS\\SETUP.EXE /Q", 3, "A:", "C:\\APP", true),
              "C:\\APP\\SETUP.EXE /Q C:\\APP");
    EXPECT_EQ(ui::FollowUpCommandLine("C:\\TOOLS\\SETUP.EXE /Q", 1, "A:", "C:\\APP", true),
              "A:\\SETUP.EXE /Q C:\\APP");
    EXPECT_EQ(ui::FollowUpCommandLine("config.exe", 1, "A:\\DISK", "C:\\APP", false),
              "A:\\DISK\\config.exe");
    EXPECT_EQ(ui::FollowUpCommandLine("D:SETUP.EXE a  b", 2, "A:", "C:\\APP", false),
              "C:\\APP\\SETUP.EXE a  b");
}

// A valid value needs a device, a driver and a port. Blanks before the port are skipped. Driver
// and port may be parted by a blank instead of a comma, in which case the trailing comma ends the
// port. A missing port or an empty device is refused.
TEST(ScriptFiles, PrinterOfWinIni) {
    struct Case {
        const char* value;
        bool valid;
        const char* device;
        const char* driver;
        const char* port;
    } cases[] = {
        {"HP LaserJet III,HPPCL5A,LPT1:", true, "HP LaserJet III", "HPPCL5A", "LPT1:"},
        {"PDF,PSCRIPT, LPT2:", true, "PDF", "PSCRIPT", "LPT2:"},
        {"PDF,PSCRIPT LPT1:,", true, "PDF", "PSCRIPT", "LPT1:"},
        {"PDF,PSCRIPT", false, "", "", ""},
        {"PDF", false, "", "", ""},
        {"", false, "", "", ""},
        {",PSCRIPT,LPT1:", false, "", "", ""},
    };
    for (const Case& c : cases) {
        ui::PrinterDevice d;
        // ASSERT stops the loop on a wrong verdict; refused values skip the field checks, as their
        // fields are not compared.
        ASSERT_EQ(ui::ParsePrinterDevice(c.value, d), c.valid) << c.value;
        if (!c.valid) continue;
        EXPECT_EQ(d.device, c.device);
        EXPECT_EQ(d.driver, c.driver);
        EXPECT_EQ(d.port, c.port);
    }
}

}  // namespace
}  // namespace installer
