/*
 * Tests the profile API against INI files in a temporary machine folder: reading values with
 * defaults, cutting to a buffer size, listing keys and sections, reading unsigned integers, and
 * writing entries without disturbing other lines. SetUp writes INSTALL.INI into "disk1", which the
 * tests reach as drive A, and a WIN.INI into C:\WINDOWS. A bare file name such as "INT.INI" or
 * "SYSTEM.INI" resolves to C:\WINDOWS. Section and key names match in any letter case, and the
 * functions without "Private" in their names work on WIN.INI.
 */
#include "platform/machine/profile_api.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/machine/attributes.h"
#include "testkit/machine_test.h"

using testkit::TempFolder;

namespace {

namespace fs = std::filesystem;

class ProfileApiTest : public testkit::MachineTest {
  protected:
    void SetUp() override {
        testkit::MachineTest::SetUp();
        // The trailing space after "Mein Programm" and the CRLF line ends let the reads show that
        // values are trimmed and that CRLF is handled.
        dir_.File("disk1/install.ini",
                  "; Setup script\r\n"
                  "[Allgemein]\r\n"
                  "FensterTitel = Mein Programm \r\n"
                  "Rot=70000\r\n"
                  "[ArcDateien]\r\n"
                  "Archivdateinamen=\"WIN\",SYS\r\n");
        dir_.File("c/windows/win.ini", "[Intl]\nsLanguage=deu\n");
    }
};

TEST_F(ProfileApiTest, ReadsValuesAndDefaults) {
    char buffer[100];
    // "Mein Programm " loses its trailing space, so 13 characters come back; the count leaves out
    // the terminator.
    EXPECT_EQ(GetPrivateProfileString("allgemein", "fenstertitel", "Installation", buffer,
                                      sizeof buffer, "A:\\INSTALL.INI"),
              13);
    EXPECT_STREQ(buffer, "Mein Programm");
    GetPrivateProfileString("ArcDateien", "Archivdateinamen", "", buffer, sizeof buffer,
                            "A:\\INSTALL.INI");
    EXPECT_STREQ(buffer, "\"WIN\",SYS");
    // A missing key copies the default, and the count is its length: "intro.bmp" gives 9.
    EXPECT_EQ(GetPrivateProfileString("Allgemein", "BitmapName", "intro.bmp", buffer, sizeof buffer,
                                      "A:\\INSTALL.INI"),
              9);
    EXPECT_STREQ(buffer, "intro.bmp");
    GetPrivateProfileString("Allgemein", "FensterTitel", "Installation", buffer, sizeof buffer,
                            "A:\\MISSING.INI");
    EXPECT_STREQ(buffer, "Installation");
    // Neither the drive nor a default exists here, so the buffer is left holding an empty string.
    GetPrivateProfileString("Allgemein", "FensterTitel", nullptr, buffer, sizeof buffer,
                            "D:\\NODRIVE.INI");
    EXPECT_STREQ(buffer, "");
}

TEST_F(ProfileApiTest, CutsToTheLimitWithoutOverflow) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // A size of 5 holds 4 characters plus the terminator; buffer[5] keeping '#' shows that nothing
    // is written past the given size.
    EXPECT_EQ(
        GetPrivateProfileString("Allgemein", "FensterTitel", "", buffer, 5, "A:\\INSTALL.INI"), 4);
    EXPECT_STREQ(buffer, "Mein");
    EXPECT_EQ(buffer[5], '#');
    // A size of 0 writes nothing at all: buffer[0] still holds 'M' from the call before.
    EXPECT_EQ(
        GetPrivateProfileString("Allgemein", "FensterTitel", "", buffer, 0, "A:\\INSTALL.INI"), 0);
    EXPECT_EQ(buffer[0], 'M');
}

TEST_F(ProfileApiTest, ListsKeysAndSections) {
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    // A null key lists the section's keys, each ending in a null, with one more null at the end.
    // Here 12+1+3+1 = 17 is returned, and n+1 covers the final null, 18 bytes in all.
    const int n =
        GetPrivateProfileString("Allgemein", nullptr, "", buffer, sizeof buffer, "A:\\INSTALL.INI");
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n) + 1),
              std::string("FensterTitel\0Rot\0\0", 18));
    // With room for 10 bytes, "Allgemein" is cut to "Allgemei" and followed by two nulls; the
    // result is the size minus 2, which is 8.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, 10, "A:\\INSTALL.INI"), 8);
    EXPECT_EQ(std::string(buffer, 10), std::string("Allgemei\0\0", 10));
}

struct IntCase {
    const char* value;  // nullptr: key missing
    int def;
    UINT expected;
};

class ProfileIntTest : public ProfileApiTest, public testing::WithParamInterface<IntCase> {};

TEST_P(ProfileIntTest, ReadsTheUnsignedSixteenBitValueOfTheLeadingDigits) {
    const IntCase& c = GetParam();
    if (c.value != nullptr)
        dir_.File("c/windows/int.ini", std::string("[s]\r\nk=") + c.value + "\r\n");
    // Values wrap to 16 bits: 70000 - 65536 = 4464. A default of -1 comes back as 65535. A minus
    // sign, no digits, or an empty value all give 0.
    EXPECT_EQ(GetPrivateProfileInt("S", "K", c.def, "INT.INI"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileIntTest,
                         testing::Values(IntCase{"70000", 5, 4464}, IntCase{"255", 5, 255},
                                         IntCase{"  42  ", 5, 42}, IntCase{"12abc", 5, 12},
                                         IntCase{"abc", 5, 0}, IntCase{"-5", 5, 0},
                                         IntCase{"", 5, 0}, IntCase{"256", 5, 256},
                                         IntCase{nullptr, 7, 7}, IntCase{nullptr, -1, 65535}));

// A write replaces the line in place and keeps the key's own spelling ("device"). A new key goes
// at the end of its section. A null value removes the line, and a null key removes the whole
// section.
TEST_F(ProfileApiTest, WritingKeepsEveryOtherLine) {
    const std::string before =
        "; Windows settings\r\n[windows]\r\nload=\r\ndevice=HP,hppcl,LPT1:\r\n\r\n[Intl]\r\n"
        "sLanguage=deu\r\n";
    dir_.File("c/windows/system.ini", before);
    ASSERT_TRUE(WritePrivateProfileString("Windows", "Device", "PS,pscript,LPT2:", "SYSTEM.INI"));
    ASSERT_TRUE(WritePrivateProfileString("intl", "iCountry", "49", "C:\\WINDOWS\\SYSTEM.INI"));
    EXPECT_EQ(
        TempFolder::Read(C("windows/system.ini")),
        "; Windows settings\r\n[windows]\r\nload=\r\ndevice=PS,pscript,LPT2:\r\n\r\n[Intl]\r\n"
        "sLanguage=deu\r\niCountry=49\r\n");
    ASSERT_TRUE(WritePrivateProfileString("intl", "iCountry", nullptr, "SYSTEM.INI"));
    ASSERT_TRUE(WritePrivateProfileString("Windows", "device", "HP,hppcl,LPT1:", "SYSTEM.INI"));
    EXPECT_EQ(TempFolder::Read(C("windows/system.ini")), before);
    ASSERT_TRUE(WritePrivateProfileString("Intl", nullptr, nullptr, "SYSTEM.INI"));
    char buffer[16];
    GetPrivateProfileString("Intl", "sLanguage", "none", buffer, sizeof buffer, "SYSTEM.INI");
    EXPECT_STREQ(buffer, "none");
}

// New files get upper-case names. A missing folder, a missing drive, or an empty section and key
// all fail, and no file is created.
TEST_F(ProfileApiTest, WritingCreatesFilesInCapitals) {
    ASSERT_TRUE(WritePrivateProfileString("Paths", "Data", "C:\\A,B", "c:\\programm.ini"));
    EXPECT_EQ(TempFolder::Read(C("PROGRAMM.INI")), "[Paths]\r\nData=C:\\A,B\r\n");
    EXPECT_FALSE(WritePrivateProfileString("Paths", "Data", "x", "C:\\NODIR\\X.INI"));
    EXPECT_FALSE(WritePrivateProfileString("Paths", "Data", "x", "D:\\X.INI"));
    EXPECT_FALSE(WritePrivateProfileString("", "", "", "C:\\EMPTY.INI"));
    EXPECT_FALSE(fs::exists(C("EMPTY.INI")));
}

TEST_F(ProfileApiTest, ReadOnlyProfilesStayAsTheyAre) {
    dir_.File("c/locked.ini", "[a]\nx=1\n");
    // The DOS read-only attribute makes the write fail and leaves the file's bytes as they were.
    ASSERT_TRUE(dos::SetFileAttr("C:\\LOCKED.INI", dos::kAttrReadOnly));
    EXPECT_FALSE(WritePrivateProfileString("a", "x", "2", "C:\\LOCKED.INI"));
    EXPECT_EQ(TempFolder::Read(C("locked.ini")), "[a]\nx=1\n");
}

TEST_F(ProfileApiTest, WinIniOfTheMachine) {
    char buffer[10];
    EXPECT_EQ(GetProfileString("intl", "slanguage", "enu", buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "deu");
    ASSERT_TRUE(WriteProfileString("windows", "device", "PS"));
    EXPECT_EQ(GetProfileInt("intl", "none", 3), 3u);
    // WIN.INI uses LF line ends, so the appended section uses LF too, after a blank line.
    EXPECT_EQ(TempFolder::Read(C("windows/win.ini")),
              "[Intl]\nsLanguage=deu\n\n[windows]\ndevice=PS\n");
}

}  // namespace
