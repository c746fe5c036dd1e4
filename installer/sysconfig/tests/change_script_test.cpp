// The names and paths of the change step, as plain functions.
#include "installer/sysconfig/change_script.h"

#include <gtest/gtest.h>

namespace installer::sysconfig {
namespace {

// ChangeScriptPath puts INSTALL.INI directly in the target directory, adding a backslash only
// where the target does not already end in one, so "C:\" gives "C:\INSTALL.INI".
TEST(ChangeScript, ScriptPathInTheTargetDirectory) {
    EXPECT_EQ(ChangeScriptPath("C:\\APP"), "C:\\APP\\INSTALL.INI");
    EXPECT_EQ(ChangeScriptPath("C:\\"), "C:\\INSTALL.INI");
    // A long target directory is never cut into the path of another file.
    const std::string longTarget = "C:\\" + std::string(70, 'A') + "\\" + std::string(8, 'B');
    // The long target has 3 + 70 + 1 + 8 = 82 characters, and the expected path is all 82 of them
    // followed by "\INSTALL.INI".
    EXPECT_EQ(ChangeScriptPath(longTarget), longTarget + "\\INSTALL.INI");
}

// CONFIG.SYS and AUTOEXEC.BAT, in any case, lie in the root of C:, WIN.INI and SYSTEM.INI lie in
// the Windows directory (second argument), and any other name lies in the target directory (third
// argument). CONFIG.SYX shows that only the whole name is matched.
TEST(ChangeScript, WhereEachFileLies) {
    struct Case {
        const char* file;
        const char* path;
    } cases[] = {
        {"CONFIG.SYS", "C:\\CONFIG.SYS"},  {"autoexec.bat", "C:\\autoexec.bat"},
        {"WIN.INI", "C:\\WIN31\\WIN.INI"}, {"System.Ini", "C:\\WIN31\\System.Ini"},
        {"APP.INI", "D:\\PROG\\APP.INI"},  {"CONFIG.SYX", "D:\\PROG\\CONFIG.SYX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReviewedFilePath(c.file, "C:\\WIN31", "D:\\PROG"), c.path) << c.file;
    // A target that is a drive root gets no doubled backslash.
    EXPECT_EQ(ReviewedFilePath("APP.INI", "C:\\WINDOWS", "D:\\"), "D:\\APP.INI");
}

TEST(ChangeScript, KeysOfTheChangeLines) {
    EXPECT_EQ(ChangeLineKey("CONFIG.SYS", 0, 1), "ConfigSys1");
    EXPECT_EQ(ChangeLineKey("Autoexec.Bat", 0, 100), "AutoexecBat100");
    EXPECT_EQ(ChangeLineKey("WIN.INI", 2, 3), "Ini2_3");
    EXPECT_EQ(IniNameKey(12), "Ini12Name");
    EXPECT_TRUE(IsDosFile("config.sys"));
    // IsDosFile ignores case but needs the whole name.
    EXPECT_FALSE(IsDosFile("CONFIG.SY"));
}

TEST(ChangeScript, BackupPathKeepsDirectoryAndBaseName) {
    // BackupPath keeps the directory and base name and swaps only the extension for the one given.
    EXPECT_EQ(BackupPath("C:\\CONFIG.SYS", "pag"), "C:\\CONFIG.pag");
    EXPECT_EQ(BackupPath("C:\\WINDOWS\\WIN.INI", "bac"), "C:\\WINDOWS\\WIN.bac");
    // The dot in "V1.0" is not taken for an extension, so a name without an extension gets one
    // added.
    EXPECT_EQ(BackupPath("C:\\V1.0\\NOEXT", "pag"), "C:\\V1.0\\NOEXT.pag");
}

TEST(ChangeScript, IniChangeLines) {
    // SplitIniChange splits only at the first two commas, so the value keeps any later ones.
    const auto full = SplitIniChange("Paths,Data,C:\\A,B");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->section, "Paths");
    EXPECT_EQ(full->key, "Data");
    EXPECT_EQ(full->value, "C:\\A,B");
    const auto empties = SplitIniChange(",,");
    ASSERT_TRUE(empties);
    EXPECT_EQ(empties->section + empties->key + empties->value, "");
    // Fewer than two commas: nothing to write.
    EXPECT_FALSE(SplitIniChange("Paths,Data"));
    EXPECT_FALSE(SplitIniChange("Paths"));
    EXPECT_FALSE(SplitIniChange(""));
}

}  // namespace
}  // namespace installer::sysconfig
