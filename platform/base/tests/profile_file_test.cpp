/*
 * Tests ProfileFile parsing, lookup, editing and loading. Lookups ignore the case of section and
 * key names and the blanks around them. Set, RemoveKey and RemoveSection edit the stored text. The
 * write cases compare the whole Text() with an expected string, which shows that untouched lines
 * keep their bytes, spacing and line breaks.
 */
#include "platform/base/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using profile::ProfileFile;

TEST(ProfileFileTest, ReadsWithoutRegardToCaseAndBlanks) {
    const ProfileFile file = ProfileFile::Parse(
        "; comment=not an entry\r\n"
        "[ Allgemein ]\r\n"
        "  FensterTitel =  Mein Programm  \r\n"
        "Liste=\"WIN\",\"SYS\"\r\n"
        "leer=\r\n"
        "[Dialog INSTOPT]\r\n"
        "Set101=1\r\n");
    // Blanks inside the brackets and around the key and value are dropped, while those inside the
    // value stay.
    EXPECT_EQ(file.Get("allgemein", "fenstertitel"), "Mein Programm");
    EXPECT_EQ(file.Get("ALLGEMEIN", "LISTE"), "\"WIN\",\"SYS\"");
    // An empty value is still an entry and reads as an empty string, unlike a missing key, which
    // reads as nothing.
    EXPECT_EQ(file.Get("Allgemein", "leer"), "");
    EXPECT_EQ(file.Get("dialog instopt", "set101"), "1");
    EXPECT_FALSE(file.Get("Allgemein", "Set101"));
    EXPECT_FALSE(file.Get("Nirgends", "x"));
    // Names keep the case written in the file, without the blanks inside the brackets.
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"Allgemein", "Dialog INSTOPT"}));
}

TEST(ProfileFileTest, FirstEntryCountsAndRepeatedSectionsJoin) {
    const ProfileFile file = ProfileFile::Parse("[a]\nk=1\nk=2\n[b]\nx=0\n[A]\nj=3\n");
    // [A] joins the earlier [a], and of the two k entries the first gives the value.
    EXPECT_EQ(file.Get("a", "K"), "1");
    EXPECT_EQ(file.Get("a", "j"), "3");
    const auto entries = file.Entries("a");
    // Entries keeps every line in file order (k=1, k=2, j=3), while Keys names each key once.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], (std::pair<std::string, std::string>{"j", "3"}));
    EXPECT_EQ(file.Keys("a"), (std::vector<std::string>{"k", "j"}));
    EXPECT_EQ(file.SectionNames().size(), 2u);
}

TEST(ProfileFileTest, CrLfAndLfReadAlike) {
    const ProfileFile crlf = ProfileFile::Parse("[s]\r\nkey=value\r\n");
    const ProfileFile lf = ProfileFile::Parse("[s]\nkey=value\n");
    EXPECT_EQ(crlf.Get("s", "key"), "value");
    EXPECT_EQ(lf.Get("s", "key"), "value");
}

struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class ProfileWriteTest : public testing::TestWithParam<WriteCase> {};

// Each case parses `before` and sets one value. The result must be exactly `after`, and the value
// must read back.
TEST_P(ProfileWriteTest, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    ProfileFile file = ProfileFile::Parse(c.before);
    ASSERT_TRUE(file.Set(c.section, c.key, c.value));
    EXPECT_EQ(file.Text(), c.after);
    EXPECT_EQ(file.Get(c.section, c.key), c.value);
}

// A replaced line keeps its indent but loses the blanks around '='. A new key follows the
// section's last entry, ahead of blank lines and the comment before the next section. A new
// section gets a blank line before it. The file's own line break is reused, CRLF for an empty
// file, and a missing final break stays missing. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    testing::Values(
        WriteCase{"ReplaceInPlace", "; top\r\n[Paths]\r\n  Data = old \r\n\r\nOther=1\r\n", "paths",
                  "DATA", "C:\\A,B", "; top\r\n[Paths]\r\n  Data=C:\\A,B\r\n\r\nOther=1\r\n"},
        WriteCase{"AddKeyAfterLastEntry", "[a]\r\nx=1\r\n\r\n; about b\r\n[b]\r\ny=2\r\n", "A", "z",
                  "3", "[a]\r\nx=1\r\nz=3\r\n\r\n; about b\r\n[b]\r\ny=2\r\n"},
        WriteCase{"AddKeyToEmptySection", "[a]\n[b]\n", "a", "k", "v", "[a]\nk=v\n[b]\n"},
        WriteCase{"AddSectionKeepsLf", "[a]\nx=1\n", "new", "k", "v", "[a]\nx=1\n\n[new]\nk=v\n"},
        WriteCase{"NoFinalLineBreakKept", "[a]\r\nx=1", "a", "y", "2", "[a]\r\nx=1\r\ny=2"},
        WriteCase{"AddSectionAfterUnterminatedLine", "[a]\r\nx=1", "b", "y", "2",
                  "[a]\r\nx=1\r\n\r\n[b]\r\ny=2"},
        WriteCase{"NewFileUsesCrLf", "", "windows", "device",
                  "PS,ps,LPT1:", "[windows]\r\ndevice=PS,ps,LPT1:\r\n"},
        WriteCase{"QuotesKept", "[s]\nk=1\n", "s", "k", "\"WIN\"", "[s]\nk=\"WIN\"\n"}),
    [](const testing::TestParamInfo<WriteCase>& param) { return std::string(param.param.name); });

TEST(ProfileFileTest, RefusesWhatCannotBeOneEntry) {
    ProfileFile file = ProfileFile::Parse("[a]\nx=1\n");
    // An empty section or key, a line break in the value and '=' in the key are all refused, and
    // the text stays unchanged.
    EXPECT_FALSE(file.Set("", "k", "v"));
    EXPECT_FALSE(file.Set("a", "", "v"));
    EXPECT_FALSE(file.Set("a", "k", "two\nlines"));
    EXPECT_FALSE(file.Set("a", "k=j", "v"));
    EXPECT_EQ(file.Text(), "[a]\nx=1\n");
}

TEST(ProfileFileTest, RemovesKeysAndSections) {
    ProfileFile file = ProfileFile::Parse("[a]\nx=1\ny=2\n[b]\nz=3\n");
    EXPECT_TRUE(file.RemoveKey("A", "X"));
    EXPECT_FALSE(file.RemoveKey("a", "x"));
    EXPECT_TRUE(file.RemoveSection("b"));
    EXPECT_EQ(file.Text(), "[a]\ny=2\n");
}

TEST(ProfileFileTest, TextAndLoadRoundTripBytes) {
    // The random seed goes into the name, so runs with different seeds use different files.
    const auto path = std::filesystem::temp_directory_path() /
                      ("profile_file_test_" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini");
    // A missing file is not an error: it does not exist, has an empty ReadError and finds nothing.
    const ProfileFile missing = ProfileFile::Load(path);
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.ReadError(), "");
    EXPECT_FALSE(missing.Get("a", "b"));
    // A byte-order mark, mixed CRLF and LF endings and high bytes must come back unchanged through
    // a file written in binary mode.
    ProfileFile file = ProfileFile::Parse("\xEF\xBB\xBF; bytes kept \xE4\r\n[a]\nx=\xFC\n");
    std::ofstream(path, std::ios::binary) << file.Text();
    const ProfileFile loaded = ProfileFile::Load(path);
    EXPECT_TRUE(loaded.Exists());
    EXPECT_EQ(loaded.Text(), file.Text());
    EXPECT_EQ(loaded.Get("a", "x"), "\xFC");
    std::filesystem::remove(path);
}

// A folder where the file should be is there but cannot be read: an empty profile with the
// system's reason, never an exception. (Writing over it is the machine's, which refuses a
// folder: PendingFileTest.ReadOnlyFilesAndDirectoriesAreNotReplaced.)
TEST(ProfileFileTest, AFolderIsUnreadableNotAnError) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("profile_file_folder_" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini");
    std::filesystem::create_directories(path);
    const ProfileFile loaded = ProfileFile::Load(path);
    EXPECT_FALSE(loaded.Exists());
    EXPECT_EQ(loaded.ReadError(), "Is a directory");
    const auto text = profile::ReadHostText(path);
    // The result is false on failure, falls back to the given default and carries the system's
    // reason as its error.
    EXPECT_FALSE(text);
    EXPECT_EQ(text.value_or(""), "");
    EXPECT_EQ(text.error(), "Is a directory");
    std::filesystem::remove(path);
}

}  // namespace
