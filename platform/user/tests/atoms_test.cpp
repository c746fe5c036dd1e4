/*
 * Checks that global atoms match names without regard to case, keep the first spelling, cut names
 * copied into short buffers and count references until the last delete.
 */
#include "platform/user/atoms.h"

#include <gtest/gtest.h>

TEST(Atoms, SameNameWithoutRegardToCaseGivesTheSameAtomUntilLastReferenceDropped) {
    const ATOM a = GlobalAddAtom("PROGMAN");
    ASSERT_NE(a, 0);
    EXPECT_GE(a, 0xC000);
    EXPECT_EQ(GlobalAddAtom("progman"), a);
    char name[8];
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 7u);
    EXPECT_STREQ(name, "PROGMAN");
    char small[4];
    // Four bytes hold three characters and the terminator; the call returns how many characters it
    // copied.
    EXPECT_EQ(GlobalGetAtomName(a, small, sizeof small), 3u);
    EXPECT_STREQ(small, "PRO");

    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), a);  // one reference left
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    // GlobalDeleteAtom returns 0 on success and the atom itself when the atom is unknown.
    EXPECT_EQ(GlobalDeleteAtom(a), a);  // unknown now
}
