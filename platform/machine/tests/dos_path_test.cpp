/*
 * Tests DOS path handling: splitting and joining paths, normalizing single names to the 8.3 form,
 * matching names against wildcard patterns, and resolving full paths against per-drive current
 * directories. The first three are parameterized suites in which each row is one case. The
 * full-path tests run on testkit::MachineTest, which supplies the machine and its drives.
 */
#include "platform/machine/dos_path.h"

#include <gtest/gtest.h>

#include "platform/machine/current_dir.h"
#include "platform/machine/directory.h"
#include "platform/machine/dos_error.h"
#include "testkit/machine_test.h"

namespace {

// One row: the input path and the four parts SplitPath must return, with an empty string where a
// part is absent.
struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
};

class SplitPathTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, Splits) {
    const SplitCase& c = GetParam();
    const dos::PathParts parts = dos::SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.drive);
    EXPECT_EQ(parts.dir, c.dir);
    EXPECT_EQ(parts.name, c.name);
    EXPECT_EQ(parts.ext, c.ext);
    // MakePath must give back the input exactly, so splitting may not change case or separators.
    EXPECT_EQ(dos::MakePath(parts), c.path);
}

// The rows cover a drive without a directory, a bare name, a directory without a name, a forward
// slash, a name with two dots where only the last dot starts the extension, and ".." kept as a
// name rather than an extension.
INSTANTIATE_TEST_SUITE_P(Cases, SplitPathTest,
                         testing::Values(SplitCase{"A:\\SETUP\\INSTALL.EXE", "A:", "\\SETUP\\",
                                                   "INSTALL", ".EXE"},
                                         SplitCase{"A:install.exe", "A:", "", "install", ".exe"},
                                         SplitCase{"file", "", "", "file", ""},
                                         SplitCase{"\\dir\\", "", "\\dir\\", "", ""},
                                         SplitCase{"a/b.c.d", "", "a/", "b.c", ".d"},
                                         SplitCase{"C:\\..", "C:", "\\", "..", ""}));

struct NameCase {
    const char* name;
    bool wildcards;
    const char* normal;  // nullptr: not a DOS name
};

class NormalizeNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NormalizeNameTest, Normalizes) {
    const NameCase& c = GetParam();
    const auto normal = dos::NormalizeName(c.name, c.wildcards);
    if (c.normal == nullptr)
        EXPECT_FALSE(normal) << *normal;
    else
        EXPECT_EQ(normal, c.normal);
}

// Names are upper-cased and cut to eight plus three characters, so "Programmverzeichnis.text"
// becomes PROGRAMM.TEX, and a trailing dot vanishes. A second dot, a space, a leading dot, an
// empty name and "|" are refused; wildcards pass only when the second argument allows them.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeNameTest,
    testing::Values(NameCase{"install.ini", false, "INSTALL.INI"},
                    NameCase{"Programmverzeichnis.text", false, "PROGRAMM.TEX"},
                    NameCase{"foo.", false, "FOO"}, NameCase{"m\xFCll", false, "M\xDCLL"},
                    NameCase{"a.b.c", false, nullptr}, NameCase{"a b", false, nullptr},
                    NameCase{".x", false, nullptr}, NameCase{"", false, nullptr},
                    NameCase{"a|b", false, nullptr}, NameCase{"*.*", false, nullptr},
                    NameCase{"*.*", true, "*.*"}, NameCase{"dis?no.*", true, "DIS?NO.*"}));

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class MatchPatternTest : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchPatternTest, Matches) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(dos::MatchPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// The rows pin down several rules. "*" without a dot matches only names without an extension, and
// "?" may match nothing but never two characters. Case is ignored. Characters after "*" within the
// same part are ignored, so "A*X.TXT" matches "ABC.TXT".
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchPatternTest,
    testing::Values(MatchCase{"*.*", "README", true}, MatchCase{"*.*", "A.TXT", true},
                    MatchCase{"*.*", "..", true}, MatchCase{"*", "README", true},
                    MatchCase{"*", "A.TXT", false}, MatchCase{"*.TXT", "a.txt", true},
                    MatchCase{"*.TXT", "A.TX", false}, MatchCase{"?.TXT", "AB.TXT", false},
                    MatchCase{"A?.TXT", "A.TXT", true}, MatchCase{"DISKNO.1", "diskno.1", true},
                    MatchCase{"DISKNO.1", "DISKNO.10", false}, MatchCase{"*.T?", "A.T", true},
                    MatchCase{"AB*.D", "ABCDEF.D", true}, MatchCase{"AB*.D", "XBCDEF.D", false},
                    MatchCase{"A*X.TXT", "ABC.TXT", true}));

class FullPathTest : public testkit::MachineTest {};

// ".." at the root stays at the root, "." is dropped, forward slashes are accepted, a bare drive
// resolves to its root, and every result is upper-case.
TEST_F(FullPathTest, DotDotStopsAtTheRoot) {
    EXPECT_EQ(dos::ParseFullPath("C:\\..\\..\\etc\\passwd")->Text(), "C:\\ETC\\PASSWD");
    EXPECT_EQ(dos::ParseFullPath("c:/a/./b/../../../x.txt")->Text(), "C:\\X.TXT");
    EXPECT_EQ(dos::ParseFullPath("C:")->Text(), "C:\\");
    EXPECT_EQ(dos::ParseFullPath("a:\\")->Text(), "A:\\");
}

// After ChDir, relative names resolve in C:\SUB\DEEP and a leading backslash goes to C's root,
// while A: keeps its own current directory, still its root.
TEST_F(FullPathTest, RelativePathsUseTheCurrentDirectoryOfTheirDrive) {
    std::filesystem::create_directories(C("SUB/DEEP"));
    ASSERT_TRUE(dos::ChDir("C:\\SUB\\DEEP"));
    EXPECT_EQ(dos::ParseFullPath("file.txt")->Text(), "C:\\SUB\\DEEP\\FILE.TXT");
    EXPECT_EQ(dos::ParseFullPath("..\\x")->Text(), "C:\\SUB\\X");
    EXPECT_EQ(dos::ParseFullPath("\\x")->Text(), "C:\\X");
    EXPECT_EQ(dos::ParseFullPath("A:x")->Text(), "A:\\X");
    EXPECT_EQ(dos::CurrentDirectory('C'), "C:\\SUB\\DEEP");
    char buffer[10];
    // Drive 3 here is C. The directory comes back without the drive or a leading backslash;
    // "SUB\DEEP" needs 9 bytes with its zero, so 10 bytes fit and 8 do not.
    ASSERT_TRUE(dos::GetCurDir(3, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "SUB\\DEEP");
    EXPECT_FALSE(dos::GetCurDir(3, buffer, 8));
}

// D: is absent from the test machine and "1" is not a drive letter, both giving kInvalidDrive. A
// space in a folder name gives kPathNotFound, and wildcards are refused unless the second argument
// allows them.
TEST_F(FullPathTest, MissingDrivesAndBadNamesAreErrors) {
    EXPECT_FALSE(dos::ParseFullPath("D:\\x"));
    EXPECT_EQ(dos::LastError(), dos::Error::kInvalidDrive);
    EXPECT_FALSE(dos::ParseFullPath("1:\\x"));
    EXPECT_EQ(dos::LastError(), dos::Error::kInvalidDrive);
    EXPECT_FALSE(dos::ParseFullPath(""));
    EXPECT_FALSE(dos::ParseFullPath("C:\\a b\\x"));
    EXPECT_EQ(dos::LastError(), dos::Error::kPathNotFound);
    EXPECT_FALSE(dos::ParseFullPath("C:\\*.*"));
    EXPECT_TRUE(dos::ParseFullPath("C:\\*.*", true));
}

}  // namespace
