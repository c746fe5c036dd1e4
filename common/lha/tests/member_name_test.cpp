/*
 * Table-driven checks of two name helpers. IsConfinedMemberName accepts relative names whose
 * components stay inside the destination. It refuses empty names, "..", rooted names, drive names
 * and components made only of dots or dots and a space. WithoutRootPrefix strips a leading drive
 * letter with its colon and then any leading separators.
 */
#include "common/lha/member_name.h"

#include <gtest/gtest.h>

namespace lha {
namespace {

class ConfinedNames : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(ConfinedNames, StayInsideOrAreRefused) {
    EXPECT_EQ(IsConfinedMemberName(GetParam().first), GetParam().second) << GetParam().first;
}

// Both '\\' and '/' separate components. ".." is refused only as a whole component, so "a..b\\c"
// passes; "." is accepted, but "..." and ".. " are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, ConfinedNames,
    ::testing::Values(std::pair{"README.TXT", true}, std::pair{"SUB\\FILE.DAT", true},
                      std::pair{"sub/file.dat", true}, std::pair{"a..b\\c", true},
                      std::pair{".hidden", true}, std::pair{"dir\\.\\x", true},
                      std::pair{"", false}, std::pair{"..", false}, std::pair{"..\\x", false},
                      std::pair{"a/../b", false}, std::pair{"a\\..", false},
                      std::pair{"\\root.txt", false}, std::pair{"/etc/passwd", false},
                      std::pair{"C:\\x", false}, std::pair{"c:x", false},
                      std::pair{"a\\...\\b", false}, std::pair{"a\\.. \\b", false}));

class RootedNames : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(RootedNames, LoseTheirDriveAndLeadingSeparators) {
    EXPECT_EQ(WithoutRootPrefix(GetParam().first), GetParam().second) << GetParam().first;
}

// Only a letter and a colon at the very start count as a drive, so "1:x" and "sub/c:x" stay whole.
// Stripping may leave ".." as in "C:..\\x", which the confinement check refuses; "/" and "C:"
// become empty.
INSTANTIATE_TEST_SUITE_P(
    Names, RootedNames,
    ::testing::Values(std::pair{"README.TXT", "README.TXT"}, std::pair{"\\root.txt", "root.txt"},
                      std::pair{"/etc/passwd", "etc/passwd"}, std::pair{"C:\\x", "x"},
                      std::pair{"c:x", "x"}, std::pair{"D:/\\a\\b", "a\\b"},
                      std::pair{"//server/share/f", "server/share/f"},
                      std::pair{"C:..\\x", "..\\x"}, std::pair{"/", ""}, std::pair{"C:", ""},
                      std::pair{"sub/c:x", "sub/c:x"}, std::pair{"1:x", "1:x"}));

}  // namespace
}  // namespace lha
