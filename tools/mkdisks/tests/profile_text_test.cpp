/*
 * Tests ProfileValue and SetProfileValues on a setup script's text. Lookups ignore the case of
 * section and key names and trim spaces around a value, and a missing key or section gives no
 * value. Setting changes only the value of a key that exists, adds new keys to their section and
 * missing sections at the end, and leaves every other byte as it was.
 */
#include "tools/mkdisks/profile_text.h"

#include <gtest/gtest.h>

namespace mkdisks {
namespace {

// The lower-case "[installation]" and "anzahldisks" and the spaces around "Sample" are what the
// tests below rely on.
const std::string kScript =
    "; Setup script of the sample\r\n"
    "[Allgemein]\r\n"
    "FensterTitel = Sample  \r\n"
    "\r\n"
    "[installation]\r\n"
    "; the author's comment stays\r\n"
    "anzahldisks=7\r\n"
    "Zielverzeichnis=C:\\SAMPLE\r\n"
    "\r\n"
    "[Programmgruppe]\r\n"
    "GruppeAnlegen=0\r\n";

TEST(ProfileText, ReadsLikeTheProfileFunctions) {
    // Neither name is spelled as stored, and the value comes back without its surrounding spaces.
    EXPECT_EQ(ProfileValue(kScript, "allgemein", "FENSTERTITEL").value_or("?"), "Sample");
    EXPECT_EQ(ProfileValue(kScript, "Installation", "AnzahlDisks").value_or("?"), "7");
    // A key missing from an existing section and a key in a section that is not there both give an
    // empty optional.
    EXPECT_FALSE(ProfileValue(kScript, "Installation", "Installgroesse"));
    EXPECT_FALSE(ProfileValue(kScript, "ArcDateien", "AnzahlArchive"));
}

TEST(ProfileText, SetsValuesAndKeepsEverythingElse) {
    const std::string out =
        SetProfileValues(kScript, {{"Installation", "AnzahlDisks", "2"},
                                   {"Installation", "Installgroesse", "123456"},
                                   {"ArcDateien", "AnzahlArchive", "1"},
                                   {"ArcDateien", "Archivdateinamen", "DEMO.LZH"}});
    // anzahldisks keeps its own spelling; Installgroesse goes after the section's last key, ahead
    // of the blank line; ArcDateien is new, so it is appended with its keys in the order given.
    EXPECT_EQ(out,
              "; Setup script of the sample\r\n"
              "[Allgemein]\r\n"
              "FensterTitel = Sample  \r\n"
              "\r\n"
              "[installation]\r\n"
              "; the author's comment stays\r\n"
              "anzahldisks=2\r\n"
              "Zielverzeichnis=C:\\SAMPLE\r\n"
              "Installgroesse=123456\r\n"
              "\r\n"
              "[Programmgruppe]\r\n"
              "GruppeAnlegen=0\r\n"
              "[ArcDateien]\r\n"
              "AnzahlArchive=1\r\n"
              "Archivdateinamen=DEMO.LZH\r\n");
    EXPECT_EQ(ProfileValue(out, "Installation", "Installgroesse").value_or("?"), "123456");
}

TEST(ProfileText, PlainLineEndsAndNoEndAtTheEnd) {
    // New lines follow the text's plain "\n", and the unterminated last line gets an ending.
    EXPECT_EQ(SetProfileValues("[A]\nX=1", {{"A", "X", "2"}, {"A", "Y", "3"}}), "[A]\nX=2\nY=3\n");
    // With no line ending in the text to follow, "\r\n" is used.
    EXPECT_EQ(SetProfileValues("", {{"A", "X", "2"}}), "[A]\r\nX=2\r\n");
}

}  // namespace
}  // namespace mkdisks
