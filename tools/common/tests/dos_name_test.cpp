/*
 * Checks that DosNameProblem accepts names at the 8.3 limits, in either case and with every
 * allowed mark, and that each bad name reports its expected reason. It also checks that DosUpper
 * changes only letters.
 */
#include "tools/common/dos_name.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

TEST(DosName, EightThreeNamesAtTheLimits) {
    for (const char* good : {"A", "README.TXT", "ABCDEFGH.IJK", "abcdefgh.ijk", "X.Y", "DISKNO.1",
                             "A-B_C~1.$$$", "{}!#%&'(.)@^"}) {
        EXPECT_EQ(DosNameProblem(good), "") << good;
    }
    struct Bad {
        const char* name;
        const char* problem;
    };
    const Bad bad[] = {
        {"", "an empty name"},
        {".PROFILE", "no name before the dot"},
        {"ABCDEFGHI.TXT", "more than 8 characters before the dot"},
        {"A.B.C", "more than one dot"},
        {"README.TEXT", "more than 3 characters after the dot"},
        {"README.", "nothing after the dot"},
        {"MY FILE.TXT", "the character ' '"},
        {"A+B", "the character '+'"},
        {"\xC3\x84NDERN.TXT", "the character '"},
        {"con", "the name of a DOS device"},
        {"LPT1.TXT", "the name of a DOS device"},
    };
    for (const Bad& b : bad) {
        // rfind at position 0 tests that the message begins with the expected text, so the
        // character reasons need not repeat the list of allowed marks.
        EXPECT_EQ(DosNameProblem(b.name).rfind(b.problem, 0), 0u)
            << b.name << ": " << DosNameProblem(b.name);
    }
}

TEST(DosName, UpperCaseTouchesOnlyLetters) {
    EXPECT_EQ(DosUpper("readme.txt"), "README.TXT");
    EXPECT_EQ(DosUpper("a~1{x}.$z"), "A~1{X}.$Z");
}

}  // namespace
}  // namespace tools
