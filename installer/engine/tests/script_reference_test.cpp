// The setup-script reference (docs/setup-script.md) names every key the installer asks of its
// setup script. The keys are not listed here: they are recorded as the installer asks for them,
// in an install that uses every part of the script (menus, options with their detail dialog, the
// fixed list, a split archive, a group, configuration changes under review), and each must appear
// in the reference, a numbered key by its pattern (`Menu1_Item<n>` stands for Menu1_Item1 ...).
// The reference also quotes every text of the string table, which answer rules match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "installer/resources/string_texts.h"
#include "installer/state/ids.h"
#include "platform/base/codepage.h"
#include "platform/machine/profile_api.h"
#include "platform/user/dialog.h"
#include "testkit/stored_archive.h"
#include "testkit/tessaro/installer_machine.h"

using installer::resources::StringText;
using testkit::Pattern;
using testkit::Piece;
using testkit::PressLine;
using testkit::StoredArchive;
using testkit::tessaro::InstallationDisks;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

using ScriptKey = std::pair<std::string, std::string>;  // section, key

// Records the section and key of every profile read of a file named INSTALL.INI while it lives.
class ScriptKeyRecorder {
  public:
    ScriptKeyRecorder() {
        previous_ = platform::SetProfileReadObserver(
            [this](std::string_view file, std::string_view section, std::string_view key) {
                const std::string upper = codepage::AnsiUpper(std::string(file));
                if (upper.ends_with("INSTALL.INI"))
                    keys_.emplace(std::string(section), std::string(key));
            });
    }
    ~ScriptKeyRecorder() { platform::SetProfileReadObserver(std::move(previous_)); }
    ScriptKeyRecorder(const ScriptKeyRecorder&) = delete;
    ScriptKeyRecorder& operator=(const ScriptKeyRecorder&) = delete;

    const std::set<ScriptKey>& Keys() const { return keys_; }

  private:
    platform::ProfileReadObserver previous_;
    std::set<ScriptKey> keys_;
};

std::string ReadReference() {
    std::ifstream in(std::filesystem::path(KIT_SOURCE_DIR) / "docs" / "setup-script.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The key names the reference writes in backquotes, each as a pattern: `<n>`, `<m>` and the like
// stand for a decimal number.
std::vector<std::regex> ReferencedKeys(const std::string& reference) {
    std::vector<std::regex> keys;
    const std::regex quoted("`([A-Za-z][A-Za-z0-9_<>]*)`");
    for (auto it = std::sregex_iterator(reference.begin(), reference.end(), quoted);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        keys.emplace_back(std::regex_replace(name, std::regex("<[a-z]+>"), "[0-9]+"));
    }
    return keys;
}

// A script that reaches every reader: the start-up's keys, the loader's, the options and their
// detail list, the fixed list, the archives, the group and the change script.
constexpr char kScript[] =
    "[Self]\nInstallSelf=0\n"
    "[Allgemein]\nSetLanguage=DEU\nShowDatei=1\nMenu1_ItemCount=1\nMenu1_Item1=Lies\n"
    "Menu1_FName1=LIES.TXT\nShowDruck=1\nMenu2_ItemCount=1\nMenu2_Item1=Druck\n"
    "Menu2_FName1=LIES.TXT\n"
    "[Installation]\nZielverzeichnis=C:\\APP\nAnzahlDisks=2\nAskForOverwrite=1\nMinFree=1\n"
    "[InstallOptions]\nEnableOptions=1\nOptionCount=1\nOpt1Text=Alles,1\n"
    "Opt1ButtonText=Dateien\nOpt1Files1=Texte,LIES.TXT DATA.LZH DATA.0\nOpt1Size=1\n"
    "File=APP.INI\nDir=WIN\n"
    "[ArcDateien]\nAnzahlArchive=1\nArchivdateinamen=DATA.LZH\nPfadFuerArchive=ARC\n"
    "[Programmgruppe]\nGruppeAnlegen=1\nGruppenName=App\nAnzahlGruppendateien=1\n"
    "GruppenDateien=LIES.TXT\nNamen=Lies\nIcoPos=0\nWorkingDir=.\nIcoName=\nIcoPath=\n"
    "[IniChange]\nAskForIniChange=1\nBackUpExtension=PAG\nConfigSys1=FILES=40\n"
    "AutoexecBat1=SET APP=C:\\APP\nIniCount=1\nIni1Name=win.ini\nIni1_1=App,Key,Value\n";

const std::string kAnswers = "[Dialog TESSARO]\n" + PressLine({kOptionsButton, IDOK}) +
                             "[Dialog INSTOPT]\n" + PressLine({kOptionDetailButtonBase + 1, IDOK}) +
                             "[Dialog INSTOPT1]\nPress=1\n"
                             "[Message Diskette]\nInsert=next\nPress=OK\n"
                             "[Dialog ASKFORCHGINI]\nPress=1\n"
                             "[Dialog MK_INICHG]\nPress=1\n"
                             "[Message gesichert]\nPress=OK\n"
                             "[Message Erfolgreich]\nPress=OK\n";

TEST(ScriptReferenceTest, NamesEveryKeyTheInstallerAsksFor) {
    InstallerMachine m(InstallationDisks(2));
    m.Script(kScript);
    m.DiskFile(1, "LIES.TXT", "Text\r\n");
    m.DiskFile(1, "APP.INI", "[App]\r\n");
    const std::string archive = StoredArchive({{"BIG.DAT", Pattern(1500)}});
    m.DiskFile(1, "DATA.LZH", Piece(archive.substr(0, 1000), "DATA.0"));
    m.DiskFile(2, "DATA.0", Piece(archive.substr(1000), ""));
    m.TargetFile("CONFIG.SYS", "FILES=20\r\n");
    m.TargetFile("AUTOEXEC.BAT", "@ECHO OFF\r\n");
    m.TargetFile("WINDOWS/WIN.INI", "[windows]\r\n");

    std::set<ScriptKey> asked;
    {
        const ScriptKeyRecorder recorder;
        ASSERT_EQ(m.Run(kAnswers), 0) << ::testing::PrintToString(m.Log());
        asked = recorder.Keys();
    }
    // Every part of the script was read (the recording sees the readers at all).
    for (const ScriptKey& key :
         {ScriptKey{"Allgemein", "SetLanguage"}, ScriptKey{"Allgemein", "Menu2_FName10"},
          ScriptKey{"InstallOptions", "Opt1ButtonText"}, ScriptKey{"InstallOptions", "Opt1Files2"},
          ScriptKey{"InstallOptions", "Dir"}, ScriptKey{"ArcDateien", "PfadFuerArchive"},
          ScriptKey{"Programmgruppe", "WorkingDir"}, ScriptKey{"IniChange", "Ini1_100"},
          ScriptKey{"Self", "InstallSelf"}})
        EXPECT_EQ(asked.count(key), 1u) << key.first << " " << key.second;

    const std::string reference = ReadReference();
    ASSERT_FALSE(reference.empty()) << "docs/setup-script.md cannot be read";
    const std::vector<std::regex> described = ReferencedKeys(reference);
    for (const auto& [section, key] : asked) {
        EXPECT_NE(reference.find("`[" + section + "]`"), std::string::npos)
            << "section [" << section << "] is not described in docs/setup-script.md";
        const bool found = std::any_of(described.begin(), described.end(),
                                       [&](const auto& p) { return std::regex_match(key, p); });
        EXPECT_TRUE(found) << "key " << key << " of [" << section
                           << "] is not described in docs/setup-script.md";
    }
}

// Text as the reference writes it: a line break as \n, a backslash doubled, and every run of
// blanks and line ends as one blank (the reference wraps its lines).
std::string AsWritten(std::string_view text, bool escape) {
    std::string out;
    for (const char c : text) {
        if (escape && c == '\\') {
            out += "\\\\";
        } else if (escape && c == '\n') {
            out += "\\n";
        } else if (c == ' ' || c == '\n' || c == '\r') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The answers section quotes every text of the installer's string table in both languages, so
// that a rule for any box can be written from the reference.
TEST(ScriptReferenceTest, QuotesEveryTextOfTheStringTable) {
    const std::string reference = AsWritten(ReadReference(), false);
    ASSERT_FALSE(reference.empty());
    for (const StringText& text : resources::InstallerStringTexts()) {
        for (const char* quoted : {text.german, text.english})
            EXPECT_NE(reference.find(AsWritten(quoted, true)), std::string::npos)
                << "text " << text.id << " \"" << quoted
                << "\" is not quoted in docs/setup-script.md";
    }
}

}  // namespace
}  // namespace installer::testing
