/*
 * Checks that FollowerName and PiecePlace agree on numbering and that names are screened
 * correctly, printing each refused input when an expectation fails.
 */
#include "common/volume/piece_names.h"

#include <gtest/gtest.h>

namespace volume {
namespace {

TEST(PieceNames, FollowersAreTheBaseWithTheirNumber) {
    EXPECT_EQ(PieceBase("DATA.LZH"), "DATA");
    EXPECT_EQ(PieceBase("DATA"), "DATA");
    EXPECT_EQ(FollowerName(PieceBase("DATA.LZH"), 0), "DATA.0");
    EXPECT_EQ(FollowerName("DATA", 12), "DATA.12");
}

TEST(PieceNames, ThePlaceOfAPieceComesFromItsNumber) {
    EXPECT_EQ(PiecePlace("DATA.0"), 2u);
    EXPECT_EQ(PiecePlace("data.17"), 19u);
    // "X.998" is place 998 + 2.
    EXPECT_EQ(PiecePlace(FollowerName("X", 998)), 1000u);
    // "DATA.-1" and "DATA.+1" fail because from_chars for an unsigned type accepts no sign.
    for (const char* first : {"DATA.LZH", "DATA", "DATA.", ".0", "DATA.1A", "DATA.-1", "DATA.+1"})
        EXPECT_FALSE(PiecePlace(first).has_value()) << first;
}

TEST(PieceNames, NextNamesArePlainDosNames) {
    for (const char* name : {"DATA.0", "A", "ABCDEFGH.123"}) EXPECT_TRUE(IsPlainPieceName(name));
    // "ABCDEFGHI.123" is 13 characters, one past the limit. The others fail on a separator, a
    // colon, a wildcard, or on being empty or a dot name.
    for (const char* name :
         {"", "..", ".", "..\\X", "C:X", "SUB\\DATA.0", "ABCDEFGHI.123", "*.LZH", "DATA.?"})
        EXPECT_FALSE(IsPlainPieceName(name)) << name;
}

}  // namespace
}  // namespace volume
