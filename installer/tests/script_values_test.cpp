/*
 * Tests the plain helpers behind script reading and start-up: splitting a comma list into a fixed
 * number of optional entries, the decimal conversion, paths beside the installer program, the
 * language choice, the template names per language and the version test. Each helper takes plain
 * values, so these table cases run without a machine or a session. The parameterised suites name
 * each case or print its inputs, so a failure shows which case broke.
 */
#include "installer/script/script_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "installer/startup/language.h"

using installer::DialogTemplateNameSet;

namespace {

using Entries = std::vector<std::optional<std::string>>;

// One case: a name that becomes the gtest case name, the value, how many entries to take, and the
// expected list, where nullopt marks an entry beyond the items found.
struct SplitCase {
    const char* name;
    const char* value;
    int count;
    Entries expected;
    // Lets gtest print a failing parameter by its name instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << c.name; }
};

class SplitScriptListTest : public testing::TestWithParam<SplitCase> {};

// The result always has count entries. Items missing from the value are nullopt, while present but
// empty items are empty strings, and blanks are not trimmed.
TEST_P(SplitScriptListTest, SplitsAtCommasKeepingAbsentEntriesApart) {
    EXPECT_EQ(installer::script::SplitScriptList(GetParam().value, GetParam().count),
              GetParam().expected);
}

// Traced: 'a,' with count 3 gives 'a', then the empty text after the comma, then nothing for the
// third. An empty value still yields one empty entry, since there is text, if none, before the
// first comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitScriptListTest,
    testing::Values(
        SplitCase{"CountZeroReadsNothing", "a,b", 0, {}},
        SplitCase{"BlankAfterCommaBelongsToTheItem", "A.EXE, B.EXE", 2, {"A.EXE", " B.EXE"}},
        SplitCase{
            "FewerItemsLeaveHigherEntriesAbsent", "eins,zwei", 3, {"eins", "zwei", std::nullopt}},
        SplitCase{"MoreItemsThanCountAreIgnored", "eins,zwei", 1, {"eins"}},
        SplitCase{"LastTakenEntryEndsAtItsComma", "a,b,c", 2, {"a", "b"}},
        SplitCase{"TwoCommasGiveAnEmptyEntry", "a,,c", 3, {"a", "", "c"}},
        SplitCase{"TrailingCommaLeavesNextEntryAbsent", "a,", 3, {"a", "", std::nullopt}},
        SplitCase{"EmptyValueIsOneEmptyEntry", "", 2, {"", std::nullopt}}),
    [](const auto& c) { return std::string(c.param.name); });

// Works like a C long conversion. Leading blanks and a sign are accepted, and reading stops at the
// first non-digit. No leading digits give 0, and the result is held in 32 bits, so 4294967295
// comes back as -1.
TEST(ParseLongDecimalTest, FollowsTheLongConversion) {
    EXPECT_EQ(installer::script::ParseLongDecimal("12345678"), 12345678);
    EXPECT_EQ(installer::script::ParseLongDecimal("  -42xyz"), -42);
    EXPECT_EQ(installer::script::ParseLongDecimal("+7"), 7);
    EXPECT_EQ(installer::script::ParseLongDecimal("K123"), 0);
    EXPECT_EQ(installer::script::ParseLongDecimal(""), 0);
    EXPECT_EQ(installer::script::ParseLongDecimal("4294967295"), -1);  // wraps like a 32-bit long
}

// ProgramDirectory drops the last backslash and the file name, leaving a root as 'A:' with no
// trailing backslash. ScriptPathBeside always names INSTALL.INI, whatever the program is called.
// FileBesideInstaller keeps only the key's file name.
TEST(ProgramPathTest, DirectoryAndScriptBesideTheProgram) {
    EXPECT_EQ(installer::script::ProgramDirectory("A:\\INSTALL.EXE"), "A:");
    EXPECT_EQ(installer::script::ProgramDirectory("A:\\SETUP\\DISK1\\SETUP.EXE"),
              "A:\\SETUP\\DISK1");
    EXPECT_EQ(installer::script::ScriptPathBeside("A:\\SETUP\\ANYNAME.EXE"),
              "A:\\SETUP\\INSTALL.INI");
    EXPECT_EQ(installer::script::ScriptPathBeside("B:\\INSTALL.EXE"), "B:\\INSTALL.INI");
    // A drive or directory written in the key is ignored.
    EXPECT_EQ(installer::script::FileBesideInstaller("A:", "C:\\SOUNDS\\START.WAV"),
              "A:\\START.WAV");
    EXPECT_EQ(installer::script::FileBesideInstaller("A:\\X", "intro.bmp"), "A:\\X\\intro.bmp");
}

struct LanguageCase {
    const char* setLanguage;
    const char* winIni;
    bool german;
};

class LanguageChoiceTest : public testing::TestWithParam<LanguageCase> {};

// German only when SetLanguage is DEU in any letter case, or DETECT and WIN.INI says DEU. Every
// other value, the empty one included, gives English whatever WIN.INI says.
TEST_P(LanguageChoiceTest, ChoosesGermanOnlyForDeu) {
    EXPECT_EQ(installer::startup::ChoosesGerman(GetParam().setLanguage, GetParam().winIni),
              GetParam().german)
        << GetParam().setLanguage << " / " << GetParam().winIni;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    testing::Values(LanguageCase{"DEU", "", true}, LanguageCase{"deu", "enu", true},
                    LanguageCase{"ENU", "deu", false}, LanguageCase{"ENG", "", false},
                    LanguageCase{"", "deu", false}, LanguageCase{"detect", "deu", true},
                    LanguageCase{"DETECT", "DEU", true}, LanguageCase{"detect", "enu", false},
                    LanguageCase{"detect", "", false},
                    // Only A to Z fold: a 1252 umlaut is not a letter pair.
                    LanguageCase{"D\xC4U", "", false}));

// The German names checked are plain; the English ones carry the suffix _ALT, with OptionFiles
// using INSTOPT1_ALT.
TEST(LanguageTest, TemplateNamesOfBothLanguages) {
    const DialogTemplateNameSet german = installer::TemplateNamesFor(true);
    const DialogTemplateNameSet english = installer::TemplateNamesFor(false);
    EXPECT_EQ(german.MainDialog, "TESSARO");
    EXPECT_EQ(german.MakeIniChange, "MK_INICHG");
    EXPECT_EQ(english.MainDialog, "TESSARO_ALT");
    EXPECT_EQ(english.InstallOptions, "INSTOPT_ALT");
    EXPECT_EQ(english.OptionFiles, "INSTOPT1_ALT");
    EXPECT_EQ(english.Overwrite, "OVDLG_ALT");
    EXPECT_EQ(english.AskForIniChange, "ASKFORCHGINI_ALT");
    // Every name in both sets is held to at most 19 characters.
    for (const auto* names : {&german, &english})
        for (const std::string* name :
             {&names->MainDialog, &names->InstallOptions, &names->OptionFiles, &names->Overwrite,
              &names->AskForIniChange, &names->MakeIniChange, &names->FileView})
            EXPECT_LE(name->size(), 19u) << *name;
}

// The boundary lies between 0x0135 and 0x0136. 0x0003 is the version the start-up tests give a
// machine to check the reduced start-up.
TEST(VersionTest, Windows31FeaturesFrom0x0136) {
    EXPECT_TRUE(installer::startup::HasWindows31Features(0x0A03));
    EXPECT_TRUE(installer::startup::HasWindows31Features(0x0136));
    EXPECT_FALSE(installer::startup::HasWindows31Features(0x0135));
    EXPECT_FALSE(installer::startup::HasWindows31Features(0x0003));
}

}  // namespace
