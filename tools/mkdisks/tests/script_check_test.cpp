// The setup script checked against the product, one case per check: what mkdisks says and its
// status, alone (--check) and when it builds the set; and for a set whose archive mkdisks cuts
// into a chain, what tessaro then installs from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testkit/program_process.h"
#include "testkit/stored_archive.h"
#include "testkit/temp_folder.h"
#include "tools/mkdisks/mkdisks.h"
#include "tools/mkdisks/profile_text.h"

namespace mkdisks {
namespace {

namespace fs = std::filesystem;

// The product of every case: a program and its read-me, named by option 1. Option 2 (its
// default mark and lines given by the case) is for the samples.
const char kScriptStart[] =
    "[Allgemein]\n"
    "SetLanguage=ENG\n"
    "[Installation]\n"
    "Zielverzeichnis=C:\\QWIKPAD\n"
    "[InstallOptions]\n"
    "EnableOptions=1\n"
    "OptionCount=2\n"
    "Opt1Text=Program,1\n"
    "Opt1Files1=Program,QWIKPAD.EXE README.TXT\n";

// The bytes of a product file, or of a member of the samples' archive.
std::string Content(const std::string& name) {
    // The i / 251 term shifts the pattern every 251 bytes, so neither member is a short repeat:
    // for S1, byte 251 is the low 8 bits of 1757 + 1, which is 222.
    if (name == "S1.DAT" || name == "S2.DAT") {
        // 240000 bytes each, stored: the archive is cut into a chain over 360K disks.
        const std::size_t step = name == "S1.DAT" ? 7 : 13;
        std::string bytes(240000, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * step + i / 251);
        return bytes;
    }
    // A group file, BIN\TOOL.EXE, that exists only inside an archive, for the GroupFileInAnArchive
    // case.
    if (name == "TOOLS.LZH") return testkit::StoredArchive({{"BIN\\TOOL.EXE", "MZ tool\r\n"}});
    // Two 240000-byte members make an archive larger than a 360K disk, so mkdisks must cut it into
    // a chain.
    if (name == "SAMPLES.LZH")
        return testkit::StoredArchive(
            {{"S1.DAT", Content("S1.DAT")}, {"S2.DAT", Content("S2.DAT")}});
    // Every other file's content names the file, so an installed copy can be compared by name.
    return name + " of the product\r\n";
}

// What must and must not exist after tessaro has installed a set.
struct Install {
    std::vector<const char*> present;  // below C:\QWIKPAD, as the product has them
    // The archive, its chain volumes and TEMP.INS must not stay below the target folder.
    std::vector<const char*> absent;
};

struct CheckCase {
    const char* name;
    std::string script;                // after kScriptStart
    std::vector<const char*> product;  // more files of the product: "NAME" or "FOLDER/NAME"
    std::vector<const char*> beside;   // files beside the script
    // Expected from both the --check run and the build run.
    int status;
    std::vector<const char*> messages;  // on standard error
    const char* diskOneFile;            // a file the set's disk 1 must carry, or nullptr
    // Matched as a substring of disk 1's script.
    const char* scriptLine;             // a line the set's INSTALL.INI must hold, or nullptr
    // Only cases whose set holds a chain set this.
    bool install = false;               // install the set with tessaro
    Install installs = {};
};

// Lets gtest print a failing case by its name.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

// Messages are substrings of standard error; MissingMenuFile shows the ",1" mark dropped from the
// reported name, EveryMissingNameAtOnce that one run reports every missing name, and the two
// SplitArchive cases that the option line is rewritten to list the chain's volumes after the
// first.
const CheckCase kCases[] = {
    {"MissingBitmap",
     "[Allgemein]\nShowBitmap=1\nBitmapName=LOGO.BMP\n",
     {},
     {},
     kRefused,
     {"mkdisks: BitmapName=LOGO.BMP: LOGO.BMP is neither in the product folder (its top level) "
      "nor beside the script\n"},
     nullptr,
     nullptr},
    {"MissingMenuFile",
     "[Allgemein]\nShowDatei=1\nMenu1_ItemCount=1\nMenu1_Item1=&Read me\n"
     "Menu1_FName1=LIESMICH.TXT,1\n",
     {},
     {},
     kRefused,
     {"mkdisks: Menu1_FName1=LIESMICH.TXT,1: LIESMICH.TXT is neither in the product folder"},
     nullptr,
     nullptr},
    {"MissingOptionFile",
     "[InstallOptions]\nOpt1Files2=Manual,DOCS\\MANUAL.TXT\n",
     {},
     {},
     kRefused,
     {"mkdisks: Opt1Files2=Manual,DOCS\\MANUAL.TXT: MANUAL.TXT is not a file of the product\n"},
     nullptr,
     nullptr},
    {"MissingGroupFile",
     "[Programmgruppe]\nGruppeAnlegen=1\nAnzahlGruppendateien=2\n"
     "GruppenDateien=QWIKPAD.EXE,BIN\\TOOL.EXE\nNamen=Qwikpad,Tool\n",
     {"TOOL.EXE"},
     {},
     kRefused,
     {"mkdisks: GruppenDateien=QWIKPAD.EXE,BIN\\TOOL.EXE: BIN\\TOOL.EXE is not a file of the "
      "product nor a member of one of its archives\n"},
     nullptr,
     nullptr},
    {"GroupFileInAnArchive",
     "[InstallOptions]\nOpt1Files2=Tools,TOOLS.LZH\n[Programmgruppe]\nGruppeAnlegen=1\n"
     "AnzahlGruppendateien=2\nGruppenDateien=QWIKPAD.EXE,BIN\\TOOL.EXE\nNamen=Qwikpad,Tool\n",
     {"TOOLS.LZH"},
     {},
     kDone,
     {},
     nullptr,
     nullptr},
    {"MissingHelpVideoSoundAndFollowUpProgram",
     "[Allgemein]\nWavDateiName=HELLO.WAV\nVideoName=INTRO.AVI\nCallConfigProgram=2\n"
     "ConfigProgramName2=SETUP.EXE /Q\n[Installation]\nHilfedatei=QWIK.HLP\n",
     {},
     {},
     kRefused,
     {"mkdisks: WavDateiName=HELLO.WAV: HELLO.WAV is neither",
      "mkdisks: VideoName=INTRO.AVI: INTRO.AVI is neither",
      "mkdisks: ConfigProgramName2=SETUP.EXE /Q: SETUP.EXE is neither",
      "mkdisks: Hilfedatei=QWIK.HLP: QWIK.HLP is neither"},
     nullptr,
     nullptr},
    {"EveryMissingNameAtOnce",
     "[Allgemein]\nShowBitmap=1\nBitmapName=LOGO.BMP\n[InstallOptions]\nFile=QWIKPAD.INI\n",
     {},
     {},
     kRefused,
     {"mkdisks: BitmapName=LOGO.BMP: LOGO.BMP is neither",
      "mkdisks: File=QWIKPAD.INI: QWIKPAD.INI is not a file of the product\n"},
     nullptr,
     nullptr},
    {"BitmapBesideTheScript",
     "[Allgemein]\nShowBitmap=1\nBitmapName=LOGO.BMP\n",
     {},
     {"LOGO.BMP"},
     kDone,
     {},
     "LOGO.BMP",
     nullptr},
    {"UnusedProductFile",
     "",
     {"EXTRA/NOTES.TXT"},
     {},
     kDone,
     {"mkdisks: warning: EXTRA\\NOTES.TXT: no option line and no File entry names it, so it "
      "goes onto the disks but is never installed\n"},
     nullptr,
     nullptr},
    {"SplitArchiveNamedByItsFirstVolume",
     "[InstallOptions]\nOpt2Text=Samples,1\nOpt2Files1=Samples,SAMPLES.LZH\n",
     {"SAMPLES.LZH"},
     {},
     kDone,
     {},
     nullptr,
     "Opt2Files1=Samples,SAMPLES.LZH SAMPLES.0 SAMPLES.1\r\n",
     true,
     {{"QWIKPAD.EXE", "README.TXT", "S1.DAT", "S2.DAT"},
      {"SAMPLES.LZH", "SAMPLES.0", "SAMPLES.1", "TEMP.INS"}}},
    {"SplitArchiveOptionOff",
     "[InstallOptions]\nOpt2Text=Samples,0\nOpt2Files1=Samples,SAMPLES.LZH\n",
     {"SAMPLES.LZH"},
     {},
     kDone,
     {},
     nullptr,
     "Opt2Files1=Samples,SAMPLES.LZH SAMPLES.0 SAMPLES.1\r\n",
     true,
     {{"QWIKPAD.EXE", "README.TXT"},
      {"S1.DAT", "S2.DAT", "SAMPLES.LZH", "SAMPLES.0", "SAMPLES.1", "TEMP.INS"}}},
};

// The script of a case: the common start with the case's lines merged into their sections.
std::string CaseScript(const std::string& lines) {
    // The case's lines are parsed into settings and merged with SetProfileValues, not appended as
    // text.
    std::string script = testkit::DosText(kScriptStart);
    std::string section;
    std::istringstream in(lines);
    std::vector<ProfileSetting> settings;
    for (std::string line; std::getline(in, line);) {
        if (line.front() == '[') {
            // The name between the brackets: "[Allgemein]" gives "Allgemein".
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // Only the first '=' splits, so "Opt2Files1=Samples,SAMPLES.LZH" gives key Opt2Files1 and
        // value "Samples,SAMPLES.LZH".
        const std::size_t eq = line.find('=');
        settings.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
    }
    // A key already in kScriptStart gets the case's value; other keys join their section, or a new
    // one at the end.
    return SetProfileValues(script, settings);
}

class ScriptCheck : public ::testing::TestWithParam<CheckCase> {
  protected:
    // QWIKPAD.EXE and README.TXT, named by Opt1Files1, are always in the product; files beside the
    // script hold placeholder bytes, which disk 1's copy is later compared against.
    void SetUp() override {
        const CheckCase& c = GetParam();
        for (const std::string f : {"QWIKPAD.EXE", "README.TXT"})
            dir_.File("product/" + f, Content(f));
        for (const std::string f : c.product) dir_.File("product/" + f, Content(f));
        for (const char* f : c.beside) dir_.File(std::string("script/") + f, "BM picture");
        dir_.File("script/INSTALL.INI", CaseScript(c.script));
    }

    // mkdisks with `options`, the product and the script, then `output` when one is given.
    int Mkdisks(std::vector<std::string> args, const std::string& output = "") {
        // Cleared so that each run's messages are checked on their own.
        out_.str("");
        err_.str("");
        args.push_back((dir_ / "product").string());
        args.push_back((dir_ / "script" / "INSTALL.INI").string());
        // With no output folder, mkdisks gets only the product and the script, as --check expects.
        if (!output.empty()) args.push_back(output);
        return RunMkdisks(args, out_, err_);
    }

    void ExpectMessages(const CheckCase& c) const {
        // A case with no messages requires standard error to be empty, so an unexpected warning
        // also fails.
        for (const char* m : c.messages) EXPECT_NE(err_.str().find(m), std::string::npos) << m;
        if (c.messages.empty()) {
            EXPECT_EQ(err_.str(), "");
        }
    }

    // Installs the set headless on a fresh machine, the options as the script says; the status.
    int InstallSet() const {
        // The target drive starts with only a Windows folder and an almost empty WIN.INI.
        dir_.Folder("machine/c/WINDOWS/SYSTEM");
        dir_.File("machine/c/WINDOWS/WIN.INI", "[windows]\r\n");
        // Scripted answers to the dialog and messages the run may show, so tessaro needs no one at
        // the keyboard; each disk prompt is answered with the next disk.
        dir_.File("answers.ini",
                  "[Dialog TESSARO_ALT]\nPress=1\n[Message Insert Disk]\nInsert=next\nPress=OK\n"
                  "[Message Successfully installed]\nPress=OK\n[Message not completed]\n"
                  "Press=OK\n[Message Error]\nPress=OK\n");
        std::string command = testkit::BuiltProgram("tessaro");
        // Disks are passed in order, DISK1, DISK2, and so on, up to the first number with no
        // folder.
        for (int d = 1; fs::exists(dir_ / "set" / ("DISK" + std::to_string(d))); ++d)
            command += " --disk " + (dir_ / "set" / ("DISK" + std::to_string(d))).string();
        command += " --drive C=" + (dir_ / "machine" / "c").string() + " --answers " +
                   (dir_ / "answers.ini").string() + " --transcript " +
                   (dir_ / "run.jsonl").string() + " > /dev/null 2>&1";
        // Output is discarded; run.jsonl is what the test reads and prints on failure.
        return testkit::Shell(command);
    }

    testkit::TempFolder dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

// Both runs must agree in status and messages; a set exists only when the run succeeds, and a
// refusal says nothing was written.
TEST_P(ScriptCheck, AloneAndBeforeBuilding) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(Mkdisks({"--check"}), c.status) << err_.str();
    ExpectMessages(c);
    EXPECT_EQ(Mkdisks({"--size", "360K"}, (dir_ / "set").string()), c.status) << err_.str();
    ExpectMessages(c);
    EXPECT_EQ(fs::exists(dir_ / "set"), c.status == kDone);
    if (c.status != kDone) {
        EXPECT_NE(err_.str().find("mkdisks: nothing written\n"), std::string::npos);
        return;
    }
    if (c.diskOneFile != nullptr) {
        EXPECT_EQ(testkit::TempFolder::Read(dir_ / "set" / "DISK1" / c.diskOneFile),
                  testkit::TempFolder::Read(dir_ / "script" / c.diskOneFile));
    }
    if (c.scriptLine != nullptr) {
        const std::string script = testkit::TempFolder::Read(dir_ / "set/DISK1/INSTALL.INI");
        EXPECT_NE(script.find(c.scriptLine), std::string::npos) << script;
    }
    if (!c.install) return;
    // Without a second disk the install would not cross a chain, and the case would prove nothing.
    ASSERT_TRUE(fs::exists(dir_ / "set" / "DISK2")) << "no chain over the disks:\n" << out_.str();
    EXPECT_EQ(InstallSet(), 0) << testkit::TempFolder::Read(dir_ / "run.jsonl");
    EXPECT_NE(testkit::TempFolder::Read(dir_ / "run.jsonl").find("Successfully installed !"),
              std::string::npos);
    const fs::path target = dir_ / "machine" / "c" / "QWIKPAD";
    for (const char* f : c.installs.present) {
        ASSERT_TRUE(fs::exists(target / f)) << f;
        // EXPECT_TRUE on == reports just the name instead of printing two 240000-byte strings.
        EXPECT_TRUE(testkit::TempFolder::Read(target / f) == Content(f)) << f;
    }
    // An option set to 0 leaves its files out, and the chain's volumes are not left behind either
    // way.
    for (const char* f : c.installs.absent) EXPECT_FALSE(fs::exists(target / f)) << f;
}

// Each test is named by its case, for example
// Checks/ScriptCheck.AloneAndBeforeBuilding/MissingBitmap.
INSTANTIATE_TEST_SUITE_P(Checks, ScriptCheck, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace mkdisks
