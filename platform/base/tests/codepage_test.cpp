/*
 * Checks the byte conversions between the OEM and ANSI code pages and UTF-8, and ANSI case
 * handling. The table test walks all 256 OEM bytes. A byte whose table value also appears in the
 * ANSI table must convert back to itself. Any other byte must come out as a printable byte that
 * kOemOnly lists. The second loop holds ANSI bytes to the same rule against kAnsiOnly.
 */
#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/codepage_tables.h"

namespace {

TEST(CodepageTest, GermanLettersRoundTrip) {
    // OEM: ä ö ü Ä Ö Ü ß = 84 94 81 8E 99 9A E1; ANSI: E4 F6 FC C4 D6 DC DF.
    char text[] = "\x84\x94\x81\x8E\x99\x9A\xE1 ok";
    // Source and destination are the same buffer, so the conversion must work in place.
    OemToAnsi(text, text);
    EXPECT_STREQ(text, "\xE4\xF6\xFC\xC4\xD6\xDC\xDF ok");
    AnsiToOem(text, text);
    EXPECT_STREQ(text, "\x84\x94\x81\x8E\x99\x9A\xE1 ok");
}

TEST(CodepageTest, SharedCharactersRoundTripAndOthersUseTheTable) {
    using codepage::tables::kAnsiUpper;
    using codepage::tables::kOemUpper;
    int shared = 0;
    for (int b = 0; b < 256; ++b) {
        const char oem = static_cast<char>(b);
        const char ansi = codepage::OemToAnsiChar(oem);
        // Bytes below 0x80 count as shared without a lookup, and the short-circuit keeps kOemUpper
        // from being indexed with a negative offset.
        const bool inBoth = b < 0x80 || std::find(kAnsiUpper.begin(), kAnsiUpper.end(),
                                                  kOemUpper[b - 0x80]) != kAnsiUpper.end();
        if (inBoth) {
            ++shared;
            EXPECT_EQ(codepage::AnsiToOemChar(ansi), oem) << "OEM byte " << b;
            if (b >= 0x80) {
                EXPECT_EQ(kAnsiUpper[static_cast<unsigned char>(ansi) - 0x80], kOemUpper[b - 0x80]);
            }
        } else {
            // A near equivalent from the table, never a control character.
            EXPECT_GE(static_cast<unsigned char>(ansi), 0x20u) << "OEM byte " << b;
            bool listed = false;
            for (std::size_t i = 0; i < codepage::tables::kOemOnlyCount; ++i)
                listed = listed || codepage::tables::kOemOnly[i].from == b;
            EXPECT_TRUE(listed) << "OEM byte " << b << " missing from the table";
        }
    }
    // All 128 lower bytes plus at least 41 upper ones must be shared.
    EXPECT_GT(shared, 128 + 40);
    for (int b = 0x80; b < 0x100; ++b) {
        // A zero table value is never taken as shared, so such bytes must be listed too.
        if (std::find(kOemUpper.begin(), kOemUpper.end(), kAnsiUpper[b - 0x80]) !=
                kOemUpper.end() &&
            kAnsiUpper[b - 0x80] != 0)
            continue;
        bool listed = false;
        for (std::size_t i = 0; i < codepage::tables::kAnsiOnlyCount; ++i)
            listed = listed || codepage::tables::kAnsiOnly[i].from == b;
        EXPECT_TRUE(listed) << "ANSI byte " << b << " missing from the table";
        EXPECT_GE(static_cast<unsigned char>(codepage::AnsiToOemChar(static_cast<char>(b))), 0x20u);
    }
}

TEST(CodepageTest, NearEquivalents) {
    char frame[] = "\xC9\xCD\xBB\xB3\xC4";  // ╔═╗│─
    OemToAnsi(frame, frame);
    EXPECT_STREQ(frame, "+=+|-");
    char quotes[] = "\x84Zitat\x93 \x80";  // „Zitat“ €
    AnsiToOem(quotes, quotes);
    EXPECT_STREQ(quotes, "\"Zitat\" E");
}

TEST(CodepageTest, Utf8Edges) {
    EXPECT_EQ(codepage::AnsiToUtf8("Gr\xFC\xDF \x80"), "Grüß €");
    EXPECT_EQ(codepage::Utf8ToAnsi("Grüß €"), "Gr\xFC\xDF \x80");
    EXPECT_EQ(codepage::OemToUtf8("\xC9\xCD\x84"), "╔═ä");
    EXPECT_EQ(codepage::Utf8ToOem("╔═ä"), "\xC9\xCD\x84");
    std::string ansi;
    EXPECT_FALSE(codepage::Utf8ToAnsiExact("π", ansi));
    EXPECT_EQ(ansi, "?");
    // A lead byte with nothing after it turns into a single '?'.
    EXPECT_EQ(codepage::Utf8ToAnsi("a\xC3"), "a?");  // cut sequence
    // An ANSI byte with no character behind it becomes the UTF-8 form of the Unicode replacement
    // character.
    EXPECT_EQ(codepage::AnsiToUtf8("\x81"), "\xEF\xBF\xBD");
}

TEST(CodepageTest, AnsiCase) {
    // The literals are split because a hex escape takes every hex digit after it, so "\xDFe" would
    // be one escape.
    EXPECT_EQ(codepage::AnsiUpper("stra\xDF"
                                  "e \xE4\xF6\xFC \xFF \xF7"),
              "STRA\xDF"
              "E \xC4\xD6\xDC \x9F \xF7");
    EXPECT_TRUE(codepage::AnsiEqualNoCase("M\xFCll", "M\xDCLL"));
    // Strings of different lengths never compare equal.
    EXPECT_FALSE(codepage::AnsiEqualNoCase("a", "ab"));
}

}  // namespace
