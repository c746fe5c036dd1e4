// The plain computations of the run: path shortening, file descriptions, path parts and the
// checks on names and targets.
#include "installer/engine/display_paths.h"

#include <gtest/gtest.h>

#include "installer/engine/install_run.h"
#include "installer/engine/reassembly.h"

namespace installer::engine {
namespace {

// One case of path shortening: the full DOS path, the width in characters it must fit, and the
// text expected back.
struct ShortenCase {
    const char* path;
    int width;
    const char* shown;
};

class ShortenPathTest : public ::testing::TestWithParam<ShortenCase> {};

// Each case goes through ShortenPath alone; a path already within its width, or an empty one,
// comes back unchanged.
TEST_P(ShortenPathTest, DropsLeadingDirectories) {
    EXPECT_EQ(ShortenPath(GetParam().path, GetParam().width), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenPathTest,
    ::testing::Values(ShortenCase{"C:\\AAA\\BBB\\CCC\\FILE.TXT", 20, "C:\\...\\BBB\\CCC\\FILE.TXT"},
                      ShortenCase{"C:\\PROGRAMM\\BEISPIEL\\LIESMICH.TXT", 40,
                                  "C:\\PROGRAMM\\BEISPIEL\\LIESMICH.TXT"},
                      // 60 characters with several directories: shorter than 40 without the marker.
                      ShortenCase{"C:\\VERZEICHNIS\\UNTERORDNER\\NOCHEINER\\LETZTER\\DATEINAME.TXT",
                                  40, "C:\\...\\NOCHEINER\\LETZTER\\DATEINAME.TXT"},
                      // No directory left to drop: the loop stops and the path stays whole.
                      ShortenCase{"C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEF.TXT", 40,
                                  "C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEF.TXT"},
                      ShortenCase{"C:\\D1\\ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEF.TXT", 40,
                                  "C:\\...\\ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEF.TXT"},
                      ShortenCase{"", 40, ""}));

// The time packs hours, minutes and half-seconds as h*2048 + m*32 + s/2, so 15 shows as 30
// seconds; the date packs (year-1980)*512 + month*32 + day.
TEST(FileDescriptionTest, SizeDateAndTime) {
    // 5 March 1994, 14:07:30.
    EXPECT_EQ(FileDescription(12345, 14 * 2048 + 7 * 32 + 15, 14 * 512 + 3 * 32 + 5),
              "12345 Byte  5.3.1994  14:07:30");
    // Date 1*32+1 is day 1 of month 1 in 1980, the earliest date the format holds; time 0 shows as
    // 0:00:00.
    EXPECT_EQ(FileDescription(0, 0, 1 * 32 + 1), "0 Byte  1.1.1980  0:00:00");
}

TEST(DosPathTest, PartsAndJoins) {
    // The last n components come back with their leading backslash; asking for more than there are
    // gives only what is there, without the drive.
    EXPECT_EQ(LastComponents("A:\\SUB\\X.DAT", 2), "\\SUB\\X.DAT");
    EXPECT_EQ(LastComponents("A:\\SUB\\X.DAT", 1), "\\X.DAT");
    EXPECT_EQ(LastComponents("A:\\X.DAT", 3), "\\X.DAT");
    // A backslash is put between the parts only when the directory does not already end with one.
    EXPECT_EQ(JoinDosPath("C:\\", "X.DAT"), "C:\\X.DAT");
    EXPECT_EQ(JoinDosPath("C:\\APP", "X.DAT"), "C:\\APP\\X.DAT");
    EXPECT_EQ(ParentPart("C:\\APP\\X.DAT"), "C:\\APP");
    EXPECT_EQ(FileNamePart("A:\\SUB\\X.DAT"), "X.DAT");
    EXPECT_EQ(WithoutTrailingBackslash("C:\\"), "C:");
}

TEST(DosPathTest, PlainNamesAndSubdirectories) {
    // An empty subdirectory means the target itself and counts as below it.
    for (const char* sub : {"", "ARC", "ARC\\DEEP"}) EXPECT_TRUE(IsSubdirectoryBelowTarget(sub));
    for (const char* sub : {"..", "ARC\\..\\..", "C:\\X", "\\ROOT", "D:"})
        EXPECT_FALSE(IsSubdirectoryBelowTarget(sub)) << sub;
}

TEST(TargetFormatTest, DriveColonBackslashAndShortEnough) {
    EXPECT_TRUE(IsAcceptedTargetFormat("C:\\"));
    EXPECT_TRUE(IsAcceptedTargetFormat("C:\\APP"));
    EXPECT_FALSE(IsAcceptedTargetFormat("C:"));
    EXPECT_FALSE(IsAcceptedTargetFormat("C:APP"));
    // "C:\" is 3 characters, so the first path has exactly kTargetDirectoryPathMax characters and
    // is accepted; one more is refused.
    EXPECT_TRUE(
        IsAcceptedTargetFormat("C:\\" + std::string(engine::kTargetDirectoryPathMax - 3, 'A')));
    EXPECT_FALSE(
        IsAcceptedTargetFormat("C:\\" + std::string(engine::kTargetDirectoryPathMax - 2, 'A')));
}

}  // namespace
}  // namespace installer::engine
