// The main dialog's services in the running installer: the viewer of the show menu, printing
// from the print menu onto the machine's PDF printer, Help, and a follow-up program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/engine/run_context.h"
#include "installer/engine/run_state.h"
#include "installer/state/program.h"
#include "installer/ui/file_viewer.h"
#include "installer/ui/follow_up_program.h"
#include "installer/ui/main_dialog.h"
#include "platform/machine/tests/pdf_reader.h"
#include "platform/user/dialog.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

namespace fs = std::filesystem;

// Fixture driving the running installer: handlers answer every dialog and message box, recording
// what each showed, while Run hands over a queue of actions that NextAction consumes one per
// showing of the main dialog.
class MenuServicesTest : public ::testing::Test {
  protected:
    MenuServicesTest() {
        // Both main dialog templates get the same handler, so the action queue works whichever one
        // is shown.
        automation_.OnDialog("TESSARO", [this](HWND d) { NextAction(d); });
        automation_.OnDialog("TESSARO_ALT", [this](HWND d) { NextAction(d); });
        // Each viewer showing appends one entry to views_, so an index into views_ is the order in
        // which the viewer was opened.
        for (const char* name : {"FILEVIEW", "FILEVIEW_ALT"})
            automation_.OnDialog(name, [this](HWND d) {
                views_.push_back(automation_.ListItems(GetDlgItem(d, kFileViewList)));
                GetWindowRect(d, &viewerRect_);
                RECT list;
                GetClientRect(GetDlgItem(d, kFileViewList), &list);
                listWidth_ = list.Width();
                // A snapshot is saved only when a test has set a path.
                if (!snapshot_.empty()) automation_.SaveSnapshot(d, snapshot_);
                automation_.Press(d, IDCANCEL);
            });
        automation_.OnMessageBox("", [this](HWND box) {
            messages_.push_back(automation_.Text(GetDlgItem(box, 0xFFFF)));
            // answers_ is consumed front first; once it is empty every further box gets IDOK.
            const int answer = answers_.empty() ? IDOK : answers_.front();
            if (!answers_.empty()) answers_.erase(answers_.begin());
            automation_.Press(box, answer);
        });
    }

    // At each showing of the main dialog the next action: a menu command (ids from 1111), a
    // button (lower ids), or a function; then Cancel.
    void NextAction(HWND dialog) {
        // Once the queue is used up, Cancel leaves the installer, which is why most runs end with
        // kExitLeftBeforeInstall.
        if (next_ < actions_.size()) {
            const auto& action = actions_[next_++];
            if (action.call) {
                // The function acts on the live dialog; pressing the unused id then lets the
                // dialog show again so the next action gets its turn.
                action.call(dialog);
                automation_.Press(dialog, 9999);  // nothing: the dialog is asked again
            } else if (action.id >= 1111) {
                ASSERT_TRUE(automation_.ChooseMenuItem(dialog, action.id));
            } else {
                automation_.Press(dialog, action.id);
            }
            return;
        }
        automation_.Press(dialog, IDCANCEL);
    }

    struct Action {
        // Implicit on purpose, so a list can mix plain ids with functions, as in {2222,
        // afterDiskTwo}.
        Action(UINT commandOrButton)  // NOLINT: a plain id reads best in the lists
            : id(commandOrButton) {}
        Action(std::function<void(HWND)> f) : call(std::move(f)) {}
        UINT id = 0;
        std::function<void(HWND)> call;
    };
    int Run(std::vector<Action> actions) {
        actions_ = std::move(actions);
        // Returns the installer's exit code; the actions must be set before the machine runs.
        return machine_.Run();
    }
    // A substring count over the transcript, so a pattern must be precise enough not to match
    // other events.
    int Logged(std::string_view part) const {
        const auto& lines = automation_.Log().Lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    frontend::Automation automation_;
    InstallerMachine machine_;
    std::vector<Action> actions_;
    std::size_t next_ = 0;
    std::vector<std::vector<std::string>> views_;
    std::vector<std::string> messages_;
    std::vector<int> answers_;
    fs::path snapshot_;
    RECT viewerRect_{};  // the viewer on the screen, and its list's width, when last shown
    int listWidth_ = 0;
};

// Show menu with five items, reached as commands 2222 to 2226: a file under DOC with mark 1, the
// same name with mark 0, an empty file, an absent file and a long file.
constexpr char kShowScript[] =
    "[Allgemein]\nSetLanguage=DEU\nFensterTitel=Beispiel\nShowDatei=1\nMenu1_Title=Lesen\n"
    "Menu1_ItemCount=5\nMenu1_Item1=Liesmich\nMenu1_FName1=DOC\\LIES.TXT,1\n"
    "Menu1_Item2=Roh\nMenu1_FName2=LIES.TXT,0\nMenu1_Item3=Leer\nMenu1_FName3=LEER.TXT\n"
    "Menu1_Item4=Fehlt\nMenu1_FName4=FEHLT.TXT\nMenu1_Item5=Lang\nMenu1_FName5=LANG.TXT\n";

// Words enough for two lines of the viewer and of a printed page.
std::string Words() {
    // 24 words joined by single blanks, with no trailing blank.
    std::string words;
    for (int i = 1; i <= 24; ++i)
        words += (i > 1 ? " " : "") + std::string("Wort") + std::to_string(i);
    return words;
}

TEST_F(MenuServicesTest, ViewerCutsConvertsAndLocatesItsFile) {
    machine_.Script(kShowScript);
    const std::string hundred(100, 'x');
    // One line of raw bytes, a 100-character line, a blank line, the word line and a last line
    // without a line break.
    machine_.File("disk1/LIES.TXT",
                  "Gr\x81\xE1"
                  "e\r\n" +
                      hundred + "\r\n\r\n" + Words() + "\r\nEnde ohne Umbruch");
    machine_.File("disk1/LEER.TXT", "");
    machine_.File("c/APP/DOC/LIES.TXT", "Nach Diskette 2\r\n");
    // After this, the same menu item (2222) is read from DOC under C:\APP instead of from the
    // disk, as views_[4] shows.
    const std::function<void(HWND)> afterDiskTwo = [](HWND) {
        RunState& run = ui::TheMainDialog()->Session().run;
        run.CurrentDisk = 2;
        run.TargetDirectory = "C:\\APP";
    };
    // Five viewer openings: items 1 to 4, then item 1 again after the switch; the absent file
    // still opens an empty viewer.
    EXPECT_EQ(Run({2222, 2223, 2224, 2225, afterDiskTwo, 2222}), kExitLeftBeforeInstall);
    ASSERT_EQ(views_.size(), 5u);
    // The long line goes on in the next item where the list's width ends (Courier: 8 pixels a
    // character, a pixel of room on each side), so that no part of it is out of sight.
    const int columns = (listWidth_ - 2) / 8;
    // These bounds guarantee the 100-character line is split exactly once.
    ASSERT_GT(columns, 60);
    ASSERT_LT(columns, 100);
    ASSERT_GT(views_[0].size(), 7u);
    // The first four items: the converted line, the two parts of the x line, and the blank line.
    EXPECT_EQ(
        std::vector<std::string>(views_[0].begin(), views_[0].begin() + 4),
        (std::vector<std::string>{"Gr\xFC\xDF"
                                  "e",
                                  std::string(static_cast<std::size_t>(columns), 'x'),
                                  std::string(static_cast<std::size_t>(100 - columns), 'x'), ""}));
    // A line of words goes on between words: each item but the last ends with a blank.
    std::string joined;
    // Items from index 4 up to the one before last are the wrapped word line; all but its final
    // piece end in a blank, so plain concatenation restores Words().
    for (std::size_t i = 4; i + 1 < views_[0].size(); ++i) {
        joined += views_[0][i];
        if (i + 2 < views_[0].size()) {
            EXPECT_EQ(views_[0][i].back(), ' ') << i;
        }
    }
    EXPECT_EQ(joined, Words());
    EXPECT_EQ(views_[0].back(), "Ende ohne Umbruch");
    // With mark 0 the bytes are shown exactly as they are on disk.
    EXPECT_EQ(views_[1][0],
              "Gr\x81\xE1"
              "e")
        << "mark 0: unconverted";
    EXPECT_TRUE(views_[2].empty());
    EXPECT_TRUE(views_[3].empty());
    EXPECT_EQ(views_[4], (std::vector<std::string>{"Nach Diskette 2"}));
    // The absent file is the only one that produces a message, naming its path on drive A:.
    EXPECT_EQ(messages_, (std::vector<std::string>{"Fehler beim \xD6"
                                                   "ffnen von A:\\FEHLT.TXT !"}));
}

TEST_F(MenuServicesTest, TheViewerStandsOnTheScreen) {
    machine_.Script(kShowScript);
    machine_.File("disk1/LIES.TXT", "Text\r\n");
    EXPECT_EQ(Run({2223}), kExitLeftBeforeInstall);
    ASSERT_EQ(views_.size(), 1u);
    // The viewer lies wholly within a 640 x 480 screen.
    EXPECT_GE(viewerRect_.left, 0);
    EXPECT_GE(viewerRect_.top, 0);
    EXPECT_LE(viewerRect_.right, 640);
    EXPECT_LE(viewerRect_.bottom, 480);
    // left + right = 640 means equal margins on both sides.
    EXPECT_EQ(viewerRect_.left + viewerRect_.right, 640) << "in the middle";
}

TEST_F(MenuServicesTest, ViewerKeepsTenThousandLines) {
    machine_.Script(kShowScript);
    std::string text;
    // Five lines more than the limit; only the first kFileViewLinesMax are kept, so the last one
    // shown carries that number.
    for (int i = 1; i <= ui::kFileViewLinesMax + 5; ++i) text += std::to_string(i) + "\n";
    machine_.File("disk1/LANG.TXT", text);
    EXPECT_EQ(Run({2226}), kExitLeftBeforeInstall);
    ASSERT_EQ(views_.size(), 1u);
    ASSERT_EQ(views_[0].size(), static_cast<std::size_t>(ui::kFileViewLinesMax));
    EXPECT_EQ(views_[0].back(), std::to_string(ui::kFileViewLinesMax));
}

// Lines "Zeile <n>", a form feed in front of the lines `formFeeds` name.
std::string Lines(int from, int to, const std::vector<int>& formFeeds = {}) {
    std::string text;
    for (int i = from; i <= to; ++i) {
        // The form feed goes in front of the line's own text.
        if (std::find(formFeeds.begin(), formFeeds.end(), i) != formFeeds.end()) text += "\f";
        text += "Zeile " + std::to_string(i) + "\r\n";
    }
    return text;
}

// The lines as printed.
std::vector<std::string> Expected(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back("Zeile " + std::to_string(i));
    return lines;
}

// Print menu with three items, reached as commands 1111 to 1113: a plain file, a file with mark 1
// and an absent file; the win.ini device line gives the machine a printer.
class PrintTest : public MenuServicesTest {
  protected:
    void SetUp() override {
        machine_.Script(
            "[Allgemein]\nSetLanguage=DEU\nFensterTitel=Beispiel\nShowDruck=1\n"
            "Menu2_Title=Drucken\nMenu2_ItemCount=3\nMenu2_Item1=Text\nMenu2_FName1=DRUCK.TXT\n"
            "Menu2_Item2=OEM\nMenu2_FName2=OEM.TXT,1\nMenu2_Item3=Fehlt\n"
            "Menu2_FName3=FEHLT.TXT\n");
        machine_.WinIni("[windows]\ndevice=PDF Drucker,PSCRIPT,LPT1:\n");
        Folder(machine_.Path("printed"));
    }
    void Folder(const fs::path& folder) {
        folder_ = folder;
        // Writes the printer's Letter paper and output folder into the machine's settings, so it
        // must come before Run.
        machine_.Settings("[Printer]\nPaper=Letter\nFolder=" + folder.string() + "\n");
    }
    // Reads one PDF job (jobs are numbered from JOB0001) and splits each page's text into lines.
    std::vector<std::vector<std::string>> Pages(const std::string& job = "JOB0001.PDF") const {
        std::vector<std::vector<std::string>> pages;
        for (const std::string& page : pdf_test::PageTexts(folder_ / job))
            pages.push_back(pdf_test::Lines(page));
        return pages;
    }

    fs::path folder_;
};

TEST_F(PrintTest, HundredThirtyLinesAtSixtyAPageGiveThreePages) {
    // This job stays in the build folder as a sample of the printer's output.
    Folder(fs::path(KIT_BINARY_DIR) / "printed");
    // Cleared first so that JOB0001 is this run's job.
    fs::remove_all(folder_);
    machine_.File("disk1/DRUCK.TXT", Lines(1, 130));
    // Yes to the question whether to print.
    answers_ = {IDYES};
    EXPECT_EQ(Run({1111}), kExitLeftBeforeInstall);
    EXPECT_EQ(messages_, (std::vector<std::string>{"Soll die Datei ausgedruckt werden ?"}));
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], Expected(1, 60));
    EXPECT_EQ(pages[1], Expected(61, 120));
    EXPECT_EQ(pages[2], Expected(121, 130));
    // The PDF title is the window title, " - ", and the file's path.
    EXPECT_EQ(pdf_test::Title(folder_ / "JOB0001.PDF"), "Beispiel - A:\\DRUCK.TXT");
    EXPECT_EQ(Logged("\"event\":\"print\""), 1);
    EXPECT_EQ(Logged("\"pages\":3"), 1);
}

// name serves both as the test's name and as its printed form in PrintTo.
struct PageCase {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> pages;
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

class PageLayoutTest : public PrintTest, public ::testing::WithParamInterface<PageCase> {};

// A Letter page holds 60 lines. A form feed ends a page that has lines and is dropped; the lines
// after it are counted from the top of the new page. The transcript counts the pages the PDF has.
TEST_P(PageLayoutTest, PagesHoldWhatTheLinesAndFormFeedsSay) {
    machine_.File("disk1/DRUCK.TXT", GetParam().text);
    answers_ = {IDYES};
    EXPECT_EQ(Run({1111}), kExitLeftBeforeInstall);
    EXPECT_EQ(Pages(), GetParam().pages);
    // The closing brace keeps, for example, a count of 3 from matching 30.
    EXPECT_EQ(Logged("\"pages\":" + std::to_string(GetParam().pages.size()) + "}"), 1);
}

// Cases: form feeds mid-page and at page starts, text on both sides of a form feed in one line,
// and an empty file that still gives one empty page.
INSTANTIATE_TEST_SUITE_P(
    Print, PageLayoutTest,
    ::testing::Values(PageCase{"FormFeedBeforeLine11",
                               Lines(1, 130, {11}),
                               {Expected(1, 10), Expected(11, 70), Expected(71, 130)}},
                      PageCase{"FormFeedsBeforeLines51And101",
                               Lines(1, 150, {51, 101}),
                               {Expected(1, 50), Expected(51, 100), Expected(101, 150)}},
                      // A form feed where a page begins anyway adds no blank page.
                      PageCase{"FormFeedsOnFreshPages",
                               Lines(1, 130, {1, 61}),
                               {Expected(1, 60), Expected(61, 120), Expected(121, 130)}},
                      // Text in front of a form feed stays on the page the form feed ends.
                      PageCase{"TextAroundAFormFeed",
                               "Oben\fUnten\r\nZeile 2\r\n",
                               {{"Oben"}, {"Unten", "Zeile 2"}}},
                      PageCase{"EmptyFile", "", {{}}}),
    [](const auto& c) { return std::string(c.param.name); });

// A line wider than the page goes on in the next printed line: a word longer than the width is
// broken where the width ends, words are kept whole.
TEST_F(PrintTest, ALineWiderThanThePageGoesOnInTheNextLine) {
    const std::string letters(120, 'x');
    const std::string words = Words();
    machine_.File("disk1/DRUCK.TXT", letters + "\r\n" + words + "\r\nZeile 3\r\n");
    answers_ = {IDYES};
    EXPECT_EQ(Run({1111}), kExitLeftBeforeInstall);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string>& lines = pages[0];
    ASSERT_GE(lines.size(), 5u);
    // The first line is shorter than 120 characters, and the first two lines together hold exactly
    // the letters.
    EXPECT_LT(lines[0].size(), letters.size());
    EXPECT_EQ(lines[0] + lines[1], letters) << "all of the letters, on two lines";
    std::string joined;
    std::size_t i = 2;
    // Words are rejoined with one blank per printed line, since a break between words uses up the
    // blank there.
    for (; i < lines.size() && lines[i] != "Zeile 3"; ++i) joined += (i > 2 ? " " : "") + lines[i];
    EXPECT_GT(i, 3u) << "the words take more than one line";
    EXPECT_EQ(joined, words) << "broken between words";
    EXPECT_EQ(lines.back(), "Zeile 3");
}

TEST_F(PrintTest, WithoutADeviceTheQuestionIsAskedAndNothingPrinted) {
    // win.ini without a device line.
    machine_.WinIni("[windows]\nload=\n");
    machine_.File("disk1/DRUCK.TXT", Lines(1, 3));
    answers_ = {IDYES};
    EXPECT_EQ(Run({1111}), kExitLeftBeforeInstall);
    EXPECT_EQ(messages_.size(), 1u) << "the question only";
    EXPECT_FALSE(fs::exists(folder_));
    EXPECT_EQ(Logged("\"event\":\"print\""), 0);
}

TEST_F(PrintTest, NoThenYesKeepsTheConversionMark) {
    machine_.File("disk1/OEM.TXT",
                  "Gr\x81\xE1"
                  "e\r\n");
    // No prints nothing; the following Yes prints once, and the expected line is the converted
    // text, so mark 1 from the script still applies.
    answers_ = {IDNO, IDYES};
    EXPECT_EQ(Run({1112, 1112}), kExitLeftBeforeInstall);
    EXPECT_EQ(messages_.size(), 2u);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F"
                                                  "e"}));
    EXPECT_FALSE(fs::exists(folder_ / "JOB0002.PDF"));
}

TEST_F(PrintTest, APrintingErrorShowsMessage30) {
    // A regular file named blocked means the folder blocked/out cannot be created, so the print
    // fails after the question.
    machine_.File("blocked", "a file where the print folder would be");
    Folder(machine_.Path("blocked") / "out");
    machine_.File("disk1/DRUCK.TXT", Lines(1, 3));
    answers_ = {IDYES};
    EXPECT_EQ(Run({1111}), kExitLeftBeforeInstall);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1], "Fehler beim Drucken der Datei A:\\DRUCK.TXT !");
}

TEST_F(PrintTest, AMissingFileEndsTheInstaller) {
    answers_ = {IDYES};
    // The absent print file gives a fatal exit once its error box is accepted with the default
    // IDOK.
    EXPECT_EQ(Run({1113}), installer::kFatalExitCode);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1],
              "Fehler beim \xD6"
              "ffnen der Datei A:\\FEHLT.TXT !\n\nProgramm wird beendet !");
}

TEST_F(MenuServicesTest, HelpOpensTheFileAndQuitsAtTheEnd) {
    machine_.Script("[Allgemein]\nSetLanguage=DEU\n[Installation]\nHilfedatei=HILFE.HLP\n");
    // 998 is the Help button; the file only has to exist.
    machine_.File("disk1/HILFE.HLP", "?_");
    EXPECT_EQ(Run({998}), kExitLeftBeforeInstall);
    // Help is opened with the full path on A: and told to quit by its bare name when the installer
    // ends.
    EXPECT_EQ(Logged("{\"event\":\"help\",\"file\":\"A:\\\\HILFE.HLP\",\"command\":\"HELP_INDEX\","
                     "\"opened\":true}"),
              1);
    EXPECT_EQ(Logged("{\"event\":\"help\",\"file\":\"HILFE.HLP\",\"command\":\"HELP_QUIT\""), 1);
}

TEST_F(MenuServicesTest, AMissingHelpFileIsNotToldToQuit) {
    machine_.Script("[Allgemein]\nSetLanguage=DEU\n[Installation]\nHilfedatei=HILFE.HLP\n");
    EXPECT_EQ(Run({998}), kExitLeftBeforeInstall);
    // When opening failed, no quit is sent.
    EXPECT_EQ(Logged("\"command\":\"HELP_INDEX\",\"opened\":false"), 1);
    EXPECT_EQ(Logged("HELP_QUIT"), 0);
}

TEST_F(MenuServicesTest, FollowUpProgramStartsOrShowsMessage25) {
    machine_.Script(
        "[Allgemein]\nSetLanguage=DEU\nConfigProgramName2=C:\\TOOLS\\SETUP.EXE /Q\nAddDestDir=1\n"
        "[Installation]\nZielverzeichnis=C:\\APP\n");
    // Program 2 is started from disk 3; AddDestDir=1 appends the target directory to its command
    // line.
    const std::function<void(HWND)> start = [](HWND) {
        ui::MainDialog* main = ui::TheMainDialog();
        main->Session().run.CurrentDisk = 3;
        ui::StartFollowUpProgram(*main, 2);
    };
    const std::function<void(HWND)> install = [this](HWND) {
        machine_.File("c/APP/SETUP.EXE", "MZ");
    };
    // The first start fails because SETUP.EXE is not yet in C:\APP; install creates it, and the
    // second start succeeds.
    EXPECT_EQ(Run({start, install, start}), kExitLeftBeforeInstall);
    // Only the failed start shows a message, and it quotes the full command.
    EXPECT_EQ(messages_, (std::vector<std::string>{
                             "Fehler beim Start des Programms C:\\APP\\SETUP.EXE /Q C:\\APP."}));
    EXPECT_EQ(
        Logged("\"command\":\"C:\\\\APP\\\\SETUP.EXE /Q C:\\\\APP\",\"started\":\"recorded\""), 1);
}

// CallConfigProgram 3: program 1 starts at the first Ok only, also when a failed check of the
// target sends the user back and Ok is pressed a second time; program 2 starts after the
// installation (a one-disk installation starts both from the installer's own directory).
TEST_F(MenuServicesTest, FollowUpProgramOneStartsOnceThroughTwoOks) {
    machine_.Script(
        "[Allgemein]\nSetLanguage=DEU\nCallConfigProgram=3\nConfigProgramName1=VORHER.EXE\n"
        "ConfigProgramName2=NACHHER.EXE\n[Installation]\nZielverzeichnis=C:\\APP\n"
        "AnzahlDisks=1\n");
    machine_.File("disk1/diskno.1", "");
    machine_.File("disk1/VORHER.EXE", "MZ");
    machine_.File("disk1/NACHHER.EXE", "MZ");
    // A target without a drive fails the format check and returns to the dialog.
    const std::function<void(HWND)> malformedTarget = [](HWND d) {
        SetDlgItemText(d, kTargetDirectoryControl, "APP");
    };
    const std::function<void(HWND)> goodTarget = [](HWND d) {
        SetDlgItemText(d, kTargetDirectoryControl, "C:\\APP");
    };
    // Each function fills the field and the following IDOK submits it; the installation then
    // completes.
    EXPECT_EQ(Run({malformedTarget, IDOK, goodTarget, IDOK}), kExitInstalled);
    EXPECT_EQ(Logged("{\"event\":\"winexec\",\"command\":\"A:\\\\VORHER.EXE\""), 1);
    EXPECT_EQ(Logged("{\"event\":\"winexec\",\"command\":\"A:\\\\NACHHER.EXE\""), 1);
    ASSERT_EQ(messages_.size(), 2u);
    // rfind at 0 checks only that the message begins with this text.
    EXPECT_EQ(messages_[0].rfind("Inkorrektes Format des Zielverzeichnisses !", 0), 0u)
        << messages_[0];
    EXPECT_EQ(messages_[1], "Erfolgreich installiert !");
    // The installation leaves VORHER.EXE in the target directory.
    EXPECT_TRUE(fs::exists(machine_.Path("c/APP/VORHER.EXE")));
}

struct ViewerPicture {
    const char* language;
    const char* file;
};

class ViewerSnapshotTest : public MenuServicesTest,
                           public ::testing::WithParamInterface<ViewerPicture> {};

// Writes snapshots/fileview_<language>.png into the build folder for a person to look at.
TEST_P(ViewerSnapshotTest, PictureOfTheViewer) {
    machine_.Script(std::string("[Allgemein]\nSetLanguage=") + GetParam().language +
                    "\nFensterTitel=Beispiel\nShowDatei=1\nMenu1_Title=Info\nMenu1_ItemCount=1\n"
                    "Menu1_Item1=Liesmich\nMenu1_FName1=LIES.TXT,1\n");
    // 30 lines longer than the window, each holding raw bytes that mark 1 converts.
    std::string text = "BEISPIEL 1.0 - Liesmich\r\n=======================\r\n\r\n";
    for (int i = 1; i <= 30; ++i)
        text += "Zeile " + std::to_string(i) +
                ": Gr\x81\xE1"
                "e aus dem Beispielprogramm, " +
                "eine Zeile, die l\x84nger ist als das Fenster breit ist.\r\n";
    machine_.File("disk1/LIES.TXT", text);
    const fs::path folder = fs::path(KIT_BINARY_DIR) / "snapshots";
    fs::create_directories(folder);
    snapshot_ = folder / GetParam().file;
    // Removed first, so its existence afterwards proves this run wrote it.
    fs::remove(snapshot_);
    EXPECT_EQ(Run({2222}), kExitLeftBeforeInstall);
    EXPECT_TRUE(fs::exists(snapshot_));
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewerSnapshotTest,
                         ::testing::Values(ViewerPicture{"DEU", "fileview_deu.png"},
                                           ViewerPicture{"ENG", "fileview_enu.png"}),
                         [](const auto& c) { return std::string(c.param.language); });

}  // namespace
}  // namespace installer::testing
