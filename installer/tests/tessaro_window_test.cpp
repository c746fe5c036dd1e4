// tessaro in a real window on a virtual X display, driven with keys and clicks as a person would
// drive it. The pictures it takes are kept in the build folder (screenshots/) for people to look
// at: the main dialog in both languages, an open menu and the options dialog (with an option
// switched off).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "installer/resources/dialog_templates.h"
#include "installer/state/ids.h"
#include "platform/frontend/automation.h"
#include "platform/frontend/window/status_lines.h"
#include "platform/gdi/display.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/scroll_bar_geometry.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"
#include "testkit/temp_folder.h"
#include "testkit/virtual_display.h"

using installer::kFileViewList;
using testkit::BackgroundProgram;
using testkit::TempFolder;
using testkit::VirtualDisplay;

namespace {

namespace fs = std::filesystem;

const fs::path kScreenshots = fs::path(KIT_BINARY_DIR) / "screenshots";
// tessaro's status when the user leaves before any installation started.
constexpr int kLeftBeforeInstalling = 3;
// How long a test waits for one thing the program shows (a title, a transcript event, a picture):
// far longer than a loaded machine needs, and the whole test stays within ctest's limit.
constexpr std::chrono::seconds kEventLimit{30};
// How long the sample set's installation may take, answered from the keyboard.
constexpr std::chrono::seconds kInstallLimit{120};

// The display's size, and the host window's at scale 1: the status lines below the display.
const std::string kDisplaySize = "640 480";
const std::string kWindowSize = "640 " + std::to_string(480 + frontend::kStatusLinesHeight);

// A main dialog with every button, a display menu and a print menu.
std::string MainScript(const char* language) {
    return std::string("[Allgemein]\r\nSetLanguage=") + language +
           "\r\nFensterTitel=Demo Setup\r\n"
           "ShowDatei=1\r\nMenu1_Title=&Anzeigen\r\nMenu1_ItemCount=2\r\n"
           "Menu1_Item1=&Liesmich\r\nMenu1_FName1=README.TXT\r\n"
           "Menu1_Item2=Li&zenz\r\nMenu1_FName2=LICENSE.TXT\r\n"
           "ShowDruck=1\r\nMenu2_Title=&Drucken\r\nMenu2_ItemCount=1\r\n"
           "Menu2_Item1=&Liesmich\r\nMenu2_FName1=README.TXT\r\n"
           "[InstallOptions]\r\nEnableOptions=1\r\n[Installation]\r\nHilfedatei=DEMO.HLP\r\n";
}

class TessaroWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Folder("disk1");
        dir_.Folder("disk2");
        dir_.Folder("c/WINDOWS/SYSTEM");
        fs::create_directories(kScreenshots);
    }

    // Starts tessaro in a window at `scale` and waits until its window shows the main dialog.
    void Start(const std::string& script, int scale, const std::string& extra = "") {
        dir_.File("disk1/INSTALL.INI", script);
        StartProgram("--disk " + Path("disk1") + " --disk " + Path("disk2") + " --drive C=" +
                         Path("c") + " --scale " + std::to_string(scale) + " " + extra,
                     "Demo Setup");
    }
    // Starts tessaro with `options` and waits for its window, whose title begins with `title`.
    void StartProgram(const std::string& options, const std::string& title) {
        program_ = std::make_unique<BackgroundProgram>(
            display_.Name(), (workingFolder_.empty() ? "" : "env -C " + workingFolder_ + " ") +
                                 std::string(TESSARO_BINARY) + " " + options + " --snapshots " +
                                 Path("snaps") + " --transcript " + Path("run.jsonl") + " > " +
                                 Path("out.txt") + " 2> " + Path("err.txt"));
        ASSERT_EQ(
            display_.Run("timeout 60 xdotool search --sync --name '^" + title + "'", &window_), 0)
            << "no window came up: " << TempFolder::Read(dir_ / "err.txt");
        window_ = window_.substr(0, window_.find('\n'));
        ASSERT_EQ(display_.Run("xdotool windowfocus --sync " + window_), 0);
    }

    // The events of the transcript so far: its complete lines (the program may be writing the
    // next one).
    std::vector<std::string> Events() const {
        const std::string text = TempFolder::Read(dir_ / "run.jsonl");
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    // Waits until the transcript holds `count` events that contain `part`; returns the number of
    // events up to and with the `count`-th.
    std::size_t WaitForEvents(const std::string& part, int count) const {
        const auto until = std::chrono::steady_clock::now() + kEventLimit;
        while (std::chrono::steady_clock::now() < until) {
            const auto lines = Events();
            int found = 0;
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].find(part) != std::string::npos && ++found == count) return i + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "waited " << kEventLimit.count() << " s for event " << count << " with "
                      << part << "; the transcript:\n"
                      << TempFolder::Read(dir_ / "run.jsonl");
        return 0;
    }

    // What a person presses when a dialog or message shows: the keys of the first answer whose
    // pattern the transcript's event contains.
    struct Answer {
        std::string pattern;
        std::string keys;
    };
    // Answers each dialog and message from the transcript's `from`-th event on, in the order they
    // appear, until the program ends; false when something showed that has no answer or the run
    // did not end within `seconds`.
    bool AnswerUntilTheEnd(std::size_t from, const std::vector<Answer>& answers,
                           std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        std::size_t seen = from;
        while (std::chrono::steady_clock::now() < until) {
            const auto lines = Events();
            for (; seen < lines.size(); ++seen) {
                const std::string& event = lines[seen];
                if (event.find(R"("event":"exit")") != std::string::npos) return true;
                if (event.find(R"("event":"dialog")") == std::string::npos &&
                    event.find(R"("event":"message")") == std::string::npos)
                    continue;
                const auto answer = std::find_if(
                    answers.begin(), answers.end(),
                    [&](const Answer& a) { return event.find(a.pattern) != std::string::npos; });
                if (answer == answers.end()) {
                    ADD_FAILURE() << "no answer for " << event;
                    return false;
                }
                Keys(answer->keys);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "waited " << limit.count() << " s for the run to end; answered the events "
                      << from + 1 << " to " << seen << " of the transcript:\n"
                      << TempFolder::Read(dir_ / "run.jsonl");
        return false;
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Keys(const std::string& keys) const {
        ASSERT_EQ(display_.Run("xdotool key --delay 40 " + keys), 0) << keys;
    }
    void Type(const std::string& text) const {
        ASSERT_EQ(display_.Run("xdotool type --delay 40 '" + text + "'"), 0) << text;
    }
    // Clicks at a point of the display (in the machine's pixels).
    void Click(int x, int y, int scale) const {
        ASSERT_EQ(display_.Run("xdotool mousemove --window " + window_ + " " +
                               std::to_string(x * scale + scale / 2) + " " +
                               std::to_string(y * scale + scale / 2) + " click 1"),
                  0);
    }

    // Moves the pointer to a point of the display and runs xdotool's `actions` there.
    void Mouse(int x, int y, const std::string& actions) const {
        ASSERT_EQ(display_.Run("xdotool mousemove --window " + window_ + " " + std::to_string(x) +
                               " " + std::to_string(y) + " " + actions),
                  0)
            << actions;
    }
    // Drags with the left button from one point of the display (scale 1) to another.
    void Drag(POINT from, POINT to) const {
        Mouse(from.x, from.y, "mousedown 1");
        Mouse((from.x + to.x) / 2, (from.y + to.y) / 2, "");
        Mouse(to.x, to.y, "mouseup 1");
    }
    // The bounding box of the pixels in which two pictures differ; empty when they do not.
    RECT DifferingBox(const fs::path& a, const fs::path& b) const {
        std::string out;
        display_.Run(
            "convert " + a.string() + " " + b.string() +
                " -compose difference -composite -threshold 0 -format '%@' info: 2>/dev/null",
            &out);
        int w = 0, h = 0, x = 0, y = 0;
        if (std::sscanf(out.c_str(), "%dx%d+%d+%d", &w, &h, &x, &y) != 4 || w <= 0) return {};
        return RECT{x, y, x + w, y + h};
    }
    // A copy of a picture under a name of its own in the test's folder.
    fs::path Kept(const fs::path& picture, const std::string& name) const {
        const fs::path to = dir_ / name;
        fs::copy_file(picture, to, fs::copy_options::overwrite_existing);
        return to;
    }

    // Asks the frontend for a picture of the display (Ctrl+F12) and waits until it is written,
    // which it is once the program has dealt with everything before: the window then shows it.
    fs::path SaveScreen() {
        const int before = ++screens_;
        Keys("ctrl+F12");
        const auto until = std::chrono::steady_clock::now() + kEventLimit;
        while (std::chrono::steady_clock::now() < until) {
            for (const auto& entry : fs::directory_iterator(dir_ / "snaps"))
                if (entry.path().filename().string().ends_with("-screen.png") &&
                    ScreenNumber(entry.path()) == before)
                    return entry.path();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "waited " << kEventLimit.count() << " s for picture " << before
                      << " of the display (Ctrl+F12)";
        return {};
    }
    // Which of the display pictures a file is (the first, the second ...).
    int ScreenNumber(const fs::path& file) const {
        int n = 0;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / "snaps"))
            if (entry.path().filename().string().ends_with("-screen.png"))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            ++n;
            if (name == file.filename().string()) return n;
        }
        return 0;
    }

    // A photograph of the host window as the X server shows it.
    fs::path Photograph(const std::string& name) const {
        const fs::path file = dir_ / name;
        EXPECT_EQ(display_.Run("import -window " + window_ + " " + file.string()), 0);
        return file;
    }

    // The number of pixels in which two pictures differ; -1 when they cannot be compared.
    int Differing(const fs::path& a, const fs::path& b) const {
        std::string out;
        display_.Run("compare -metric AE " + a.string() + " " + b.string() + " null: 2>&1", &out);
        try {
            return std::stoi(out);
        } catch (const std::exception&) {
            ADD_FAILURE() << "compare: " << out;
            return -1;
        }
    }
    std::string Size(const fs::path& file) const {
        std::string out;
        display_.Run("identify -format '%w %h' " + file.string(), &out);
        return out;
    }
    fs::path Convert(const fs::path& from, const std::string& operation,
                     const std::string& name) const {
        const fs::path to = dir_ / name;
        EXPECT_EQ(display_.Run("convert " + from.string() + " " + operation + " " + to.string()),
                  0);
        return to;
    }
    fs::path Snapshot(const std::string& suffix) const {
        for (const auto& entry : fs::directory_iterator(dir_ / "snaps"))
            if (entry.path().filename().string().ends_with(suffix)) return entry.path();
        ADD_FAILURE() << "no snapshot *" << suffix;
        return {};
    }
    std::string Title() const {
        std::string out;
        display_.Run("xdotool getwindowname " + window_, &out);
        return out;
    }
    std::string TitleOnceChanged(const std::string& from) const {
        const auto until = std::chrono::steady_clock::now() + kEventLimit;
        while (std::chrono::steady_clock::now() < until) {
            const std::string now = Title();
            if (now != from) return now;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "waited " << kEventLimit.count() << " s for the title to change from "
                      << from;
        return from;
    }

    TempFolder dir_;
    VirtualDisplay display_;
    std::unique_ptr<BackgroundProgram> program_;
    std::string workingFolder_;  // where the program runs, when not here
    std::string window_;
    int screens_ = 0;
};

class TessaroWindowLanguageTest : public TessaroWindowTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(TessaroWindowLanguageTest, TheWindowShowsTheDisplayPixelForPixelAtItsScale) {
    const std::string language = GetParam();
    Start(MainScript(language.c_str()), 2);
    const fs::path screen = SaveScreen();
    const fs::path photo = Photograph("photo.png");
    EXPECT_EQ(Size(photo), "1280 " + std::to_string(2 * (480 + frontend::kStatusLinesHeight)));
    EXPECT_EQ(Differing(Convert(photo, "-crop 1280x960+0+0 +repage", "display2x.png"),
                        Convert(screen, "-scale 200%", "screen2x.png")),
              0)
        << "every pixel of the display is a 2 x 2 square of the window, above the status lines";
    // The main dialog on the display is its own surface, pixel for pixel: at the top, centred.
    const fs::path dialog = Snapshot(language == "ENG" ? "TESSARO_ALT.png" : "-TESSARO.png");
    const std::string size = Size(dialog);
    const int width = std::stoi(size);
    const int height = std::stoi(size.substr(size.find(' ') + 1));
    EXPECT_EQ(
        Differing(dialog, Convert(screen,
                                  "-crop " + std::to_string(width) + "x" + std::to_string(height) +
                                      "+" + std::to_string((640 - width) / 2) + "+0 +repage",
                                  "cropped.png")),
        0);
    fs::copy_file(photo, kScreenshots / ("main-dialog-" + language + ".png"),
                  fs::copy_options::overwrite_existing);
    Keys("Escape");
    EXPECT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
}

INSTANTIATE_TEST_SUITE_P(Languages, TessaroWindowLanguageTest, ::testing::Values("DEU", "ENG"));

TEST_F(TessaroWindowTest, KeysAndClicksReachTheDialog) {
    Start(MainScript("DEU"), 1);
    const fs::path proposed = SaveScreen();
    // Replace the proposed directory's name by typing.
    Keys("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
    Type("ZIEL");
    // Open the display menu from the keyboard, walk to the print menu, close both.
    Keys("F10 Down");
    const fs::path open = SaveScreen();
    fs::copy_file(Photograph("menu.png"), kScreenshots / "open-menu.png",
                  fs::copy_options::overwrite_existing);
    Keys("Right");
    const fs::path moved = SaveScreen();
    EXPECT_GT(Differing(open, moved), 0) << "the other pop-up is open";
    Keys("Escape Escape");
    EXPECT_GT(Differing(open, SaveScreen()), 0) << "the menu is closed";
    // Open the display menu with the mouse (its title in the menu bar of the laid-out dialog,
    // which stands at the top of the display, centred).
    const int left = (640 - std::stoi(Size(Snapshot("-TESSARO.png")))) / 2;
    Click(left + 40, 28, 1);
    const fs::path typed = dir_ / "typed.png";
    fs::copy_file(SaveScreen(), typed);
    EXPECT_GT(Differing(proposed, typed), 0);
    Keys("Escape Escape Escape");
    ASSERT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
    // The same dialog, with the directory proposed by the script instead of typed (the caret
    // put at its end) and the menu opened in the same way, looks the same, pixel for pixel.
    fs::remove_all(dir_ / "snaps");
    screens_ = 0;
    Start(MainScript("DEU") + "Zielverzeichnis=C:\\ZIEL\r\n", 1);
    Keys("End");
    const fs::path before = dir_ / "before.png";
    fs::copy_file(SaveScreen(), before);
    Click(left + 40, 28, 1);
    const fs::path after = SaveScreen();
    EXPECT_GT(Differing(before, after), 0) << "the click opened the menu";
    EXPECT_EQ(Differing(typed, after), 0);
    Keys("Escape Escape Escape");
    EXPECT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
}

TEST_F(TessaroWindowTest, DiskKeysChangeTheDiskAndTheTitleSaysWhichIsIn) {
    Start(MainScript("ENG"), 1);
    std::string title = Title();
    EXPECT_NE(title.find("A: disk 1 of 2"), std::string::npos) << title;
    // The status lines below the display say it too, with the disk keys.
    const fs::path first = Photograph("disk1.png");
    EXPECT_EQ(Size(first), kWindowSize);
    const std::string strip =
        "-crop 640x" + std::to_string(frontend::kStatusLinesHeight) + "+0+480 +repage";
    Keys("ctrl+F4");
    title = TitleOnceChanged(title);
    EXPECT_NE(title.find("A: disk 2 of 2"), std::string::npos) << title;
    SaveScreen();  // the window has caught up
    const fs::path second = Photograph("disk2.png");
    EXPECT_GT(Differing(Convert(first, strip, "strip1.png"), Convert(second, strip, "strip2.png")),
              0)
        << "the status lines show the other disk";
    fs::copy_file(Convert(second,
                          "-crop 640x120+0+" +
                              std::to_string(480 + frontend::kStatusLinesHeight - 120) + " +repage",
                          "status.png"),
                  kScreenshots / "status-lines.png", fs::copy_options::overwrite_existing);
    Keys("ctrl+F4");
    title = TitleOnceChanged(title);
    EXPECT_NE(title.find("A: disk 1 of 2"), std::string::npos) << "after the last, the first";
    Keys("ctrl+F3");
    title = TitleOnceChanged(title);
    EXPECT_NE(title.find("A: no disk"), std::string::npos) << title;
    // Alt+F4 asks the main dialog to close; while nothing is installed it ends at once.
    Keys("alt+F4");
    EXPECT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
    const std::string transcript = TempFolder::Read(dir_ / "run.jsonl");
    EXPECT_NE(transcript.find(R"({"event":"insert","disk":2})"), std::string::npos) << transcript;
}

// Keys typed while the program is busy wait for it, and each goes to the window that is active
// when the program takes it, as on Windows: Alt+O opens the options, Enter closes them, Escape
// then leaves the main dialog.
TEST_F(TessaroWindowTest, KeysTypedWhileTheProgramIsBusyGoWhereTheyWouldHaveGone) {
    Start(MainScript("DEU"), 1);
    ASSERT_EQ(::kill(program_->Pid(), SIGSTOP), 0);
    Keys("alt+o Return Escape");
    ASSERT_EQ(::kill(program_->Pid(), SIGCONT), 0);
    WaitForEvents(R"("template":"INSTOPT")", 1);
    EXPECT_EQ(program_->Wait(30), kLeftBeforeInstalling)
        << "waited 30 s for the program to end; the transcript:\n"
        << TempFolder::Read(dir_ / "run.jsonl");
}

// The sample disk set (samples/) installed by keystrokes alone: the options dialog opened with
// its underlined letter, the first option switched off and on again, Ok in both dialogs, each
// further disk put into the drive with the disk key when the prompt asks for it, the configuration
// changes accepted, the closing message confirmed. Drive C ends as the headless install of the
// same set leaves it.
TEST_F(TessaroWindowTest, TheSampleSetInstallsByKeystrokesAloneAsHeadlessDoes) {
    const fs::path source(KIT_SOURCE_DIR);
    const std::string bin = fs::path(TESSARO_BINARY).parent_path().string();
    ASSERT_EQ(display_.Run("bash " + (source / "samples/check_install.sh").string() + " " + bin +
                           " " + Path("headless") + " > " + Path("headless.log") + " 2>&1"),
              0)
        << TempFolder::Read(dir_ / "headless.log");
    ASSERT_EQ(display_.Run("bash " + (source / "scripts/make-sample-disks.sh").string() + " " +
                           bin + " " + Path("window") + " > /dev/null"),
              0);
    StartProgram("--machine " + Path("window") + " --scale 1", "BEISPIEL 1.0");

    Keys("alt+o");
    // Everything the run shows comes after the options dialog (the disk prompts may come before
    // the keys that start the run are all sent).
    const std::size_t shown = WaitForEvents(R"("template":"INSTOPT")", 1);
    ASSERT_GT(shown, 0u);
    const fs::path options = dir_ / "options.png";
    fs::copy_file(SaveScreen(), options);
    fs::copy_file(Photograph("options-photo.png"), kScreenshots / "options-dialog.png",
                  fs::copy_options::overwrite_existing);
    // The first option's check box has the focus.
    Keys("space");
    EXPECT_GT(Differing(options, SaveScreen()), 0) << "the option is switched off";
    fs::copy_file(Photograph("option-off.png"), kScreenshots / "options-dialog-toggled.png",
                  fs::copy_options::overwrite_existing);
    Keys("space");
    EXPECT_EQ(Differing(options, SaveScreen()), 0) << "on again, the dialog looks as it did";
    // Ok in the options; back in the main dialog (the options button has the focus), Ok.
    Keys("Return");
    Keys("shift+Tab shift+Tab Return");
    EXPECT_TRUE(AnswerUntilTheEnd(shown,
                                  {{"Diskette", "ctrl+F4 Return"},
                                   {R"("template":"ASKFORCHGINI")", "Return"},
                                   {R"("template":"MK_INICHG")", "alt+o"},
                                   {"gesichert", "Return"},
                                   {"Erfolgreich", "Return"}},
                                  kInstallLimit));
    EXPECT_EQ(program_->Wait(30), 0) << TempFolder::Read(dir_ / "err.txt");
    const std::string transcript = TempFolder::Read(dir_ / "run.jsonl");
    EXPECT_NE(transcript.find(R"({"event":"insert","disk":3})"), std::string::npos) << transcript;
    std::string differences;
    EXPECT_EQ(display_.Run("diff -r " + Path("headless/machine/drive_c") + " " +
                               Path("window/drive_c") + " 2>&1",
                           &differences),
              0)
        << differences;
}

// Where the viewer's list has its vertical scroll bar on the display: the viewer laid out as the
// program lays it out (from the same template, here without a display), standing in the middle
// of the screen as the program puts it.
struct ViewerBar {
    RECT lineUp, lineDown, thumb, list;
};
ViewerBar ViewerScrollBar(const char* templateName) {
    frontend::Automation automation;
    const HINSTANCE module = AddModule("VIEWLAYOUT", "C:\\VIEWLAYOUT.EXE", {});
    AddDialogTemplates(module, installer::resources::InstallerDialogTemplates());
    const HWND dialog = CreateDialog(module, templateName, HWND{}, nullptr);
    const HWND list = GetDlgItem(dialog, installer::kFileViewList);
    for (int i = 0; i < 200; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    const RECT d = platform::WindowRectOnScreen(dialog);
    const RECT l = platform::WindowRectOnScreen(list);
    const POINT at{(640 - d.Width()) / 2 + l.left - d.left, (480 - d.Height()) / 2 + l.top - d.top};
    const platform::ScrollBarPlace place = platform::ScrollBarPlaceOf(list, SB_VERT);
    const auto onScreen = [&](const RECT& r) { return platform::Offset(r, at.x, at.y); };
    ViewerBar bar{onScreen(place.lineUp), onScreen(place.lineDown), onScreen(place.thumb),
                  RECT{at.x, at.y, at.x + l.Width(), at.y + l.Height()}};
    DestroyWindow(dialog);
    return bar;
}

POINT Middle(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The viewer's scroll bar with the mouse: its arrows scroll by a line, the wheel by three, the
// thumb dragged to the end shows the end (where the down arrow moves nothing more).
TEST_F(TessaroWindowTest, TheViewersScrollBarWorksWithTheMouse) {
    std::string text;
    for (int i = 1; i <= 120; ++i) text += "Zeile " + std::to_string(i) + " des Textes\r\n";
    dir_.File("disk1/README.TXT", text);
    Start(MainScript("DEU"), 1);
    Keys("alt+a l");
    WaitForEvents(R"("template":"FILEVIEW")", 1);
    const ViewerBar bar = ViewerScrollBar("FILEVIEW");
    ASSERT_FALSE(bar.thumb.IsEmpty());
    const fs::path top = Kept(SaveScreen(), "top.png");
    fs::copy_file(Photograph("viewer.png"), kScreenshots / "viewer.png",
                  fs::copy_options::overwrite_existing);
    const POINT down = Middle(bar.lineDown);
    Mouse(down.x, down.y, "click --repeat 3 --delay 80 1");
    const fs::path threeDown = Kept(SaveScreen(), "three-down.png");
    EXPECT_GT(Differing(top, threeDown), 0) << "the arrow scrolled";
    // One notch of the wheel over the list: three lines.
    const POINT inList = Middle(bar.list);
    Mouse(inList.x, inList.y, "click 4");
    EXPECT_EQ(Differing(top, SaveScreen()), 0) << "the wheel scrolled the three lines back";
    Mouse(inList.x, inList.y, "click 5");
    EXPECT_EQ(Differing(threeDown, SaveScreen()), 0) << "and down again";
    // The thumb dragged far below the bar: the end of the text.
    const POINT thumb = Middle(bar.thumb);
    // (the thumb stands three lines lower than at the start: a few pixels)
    Drag(POINT{thumb.x, thumb.y + 4}, POINT{thumb.x, bar.lineDown.bottom + 40});
    const fs::path end = Kept(SaveScreen(), "end.png");
    fs::copy_file(Photograph("viewer-end.png"), kScreenshots / "viewer-at-the-end.png",
                  fs::copy_options::overwrite_existing);
    EXPECT_GT(Differing(threeDown, end), 0);
    Mouse(down.x, down.y, "click 1");
    EXPECT_EQ(Differing(end, SaveScreen()), 0) << "nothing below the end";
    const POINT up = Middle(bar.lineUp);
    Mouse(up.x, up.y, "click 1");
    EXPECT_GT(Differing(end, SaveScreen()), 0) << "the up arrow scrolled";
    Keys("Escape Escape");
    EXPECT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
}

// The proposed directory is selected when the dialog shows, so typing replaces it; Shift+Home,
// a double click on the path and a drag over it select it again. Each time the dialog then looks
// as it does with the typed directory proposed by the script.
TEST_F(TessaroWindowTest, TheTargetDirectoryIsSelectedAndReplaced) {
    Start(MainScript("DEU") + "Zielverzeichnis=C:\\ZIEL\r\n", 1);
    Keys("End");
    const fs::path reference = Kept(SaveScreen(), "reference.png");
    Keys("Escape");
    ASSERT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
    fs::remove_all(dir_ / "snaps");
    screens_ = 0;

    Start(MainScript("DEU"), 1);
    SaveScreen();
    fs::copy_file(Photograph("selected.png"), kScreenshots / "target-selected.png",
                  fs::copy_options::overwrite_existing);
    Type("C:\\ZIEL");
    EXPECT_EQ(Differing(reference, SaveScreen()), 0) << "typing replaced the proposed directory";

    Keys("End shift+Home");
    Type("C:\\ANDERES");
    Keys("End");
    EXPECT_GT(Differing(reference, SaveScreen()), 0);
    Keys("End shift+Home");
    Type("C:\\ZIEL");
    EXPECT_EQ(Differing(reference, SaveScreen()), 0) << "Shift+Home selected the whole path";

    // Where the path stands: what changes when its selection goes.
    Keys("End shift+Home");
    const fs::path selectedBackwards = Kept(SaveScreen(), "backwards.png");
    Keys("Home shift+End");
    const fs::path selected = Kept(SaveScreen(), "selected.png");
    Keys("End");
    const RECT path = DifferingBox(selected, SaveScreen());
    ASSERT_FALSE(path.IsEmpty());
    const POINT middle{(path.left + path.right) / 2, (path.top + path.bottom) / 2};
    Mouse(middle.x, middle.y, "click --repeat 2 --delay 60 1");
    EXPECT_EQ(Differing(selected, SaveScreen()), 0) << "the double click selected the path";
    Type("C:\\ZIEL");
    EXPECT_EQ(Differing(reference, SaveScreen()), 0) << "and typing replaced it";

    // From past the end of the path to before its start, as Shift+Home selects it.
    Drag(POINT{path.right + 30, middle.y}, POINT{path.left - 3, middle.y});
    EXPECT_EQ(Differing(selectedBackwards, SaveScreen()), 0) << "the drag selected the path";
    Type("C:\\ZIEL");
    EXPECT_EQ(Differing(reference, SaveScreen()), 0);
    Keys("Escape");
    EXPECT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
}

// Back from the options dialog the focus is on the options button, which is then the default:
// drawn with the thick border and pressed by Enter, which opens the options again. The
// transcript has the presses as a headless run has them.
TEST_F(TessaroWindowTest, TheFocusedButtonIsTheDefaultAfterTheOptionsClose) {
    Start(MainScript("DEU"), 1);
    const fs::path before = dir_ / "before.png";
    fs::copy_file(SaveScreen(), before);
    Keys("alt+o");
    WaitForEvents(R"("template":"INSTOPT")", 1);
    Keys("Return");
    WaitForEvents(R"("event":"press","template":"INSTOPT","control":1)", 1);
    const fs::path after = dir_ / "after.png";
    fs::copy_file(SaveScreen(), after);
    fs::copy_file(Photograph("default.png"), kScreenshots / "default-button-after-options.png",
                  fs::copy_options::overwrite_existing);
    EXPECT_GT(Differing(before, after), 0) << "the thick border moved to the options button";
    Keys("Return");
    WaitForEvents(R"("event":"press","template":"TESSARO","control":104)", 1);
    WaitForEvents(R"("template":"INSTOPT")", 2);
    Keys("Escape");
    WaitForEvents(R"("event":"press","template":"INSTOPT","control":2)", 1);
    Keys("Escape");
    EXPECT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
}

// A print job from the menu is on the transcript with the menu command and the answer to the
// question before it, and the status lines say where its PDF went. The question, in a German run,
// has the German Windows' "Ja" and "Nein".
TEST_F(TessaroWindowTest, APrintJobSaysWhereItsPdfWent) {
    dir_.File("disk1/README.TXT", "Zum Drucken\r\n");
    dir_.File("c/WINDOWS/WIN.INI", "[windows]\r\ndevice=PDF Drucker,PSCRIPT,LPT1:\r\n");
    // A machine of drives alone prints into the folder "printed" where the program runs.
    workingFolder_ = Path("");
    Start(MainScript("DEU"), 1);
    const fs::path before = Photograph("before-print.png");
    Keys("alt+d l");
    WaitForEvents(R"("event":"message")", 1);
    SaveScreen();
    fs::copy_file(Photograph("question.png"), kScreenshots / "print-question-german.png",
                  fs::copy_options::overwrite_existing);
    Keys("Return");
    const std::size_t printed = WaitForEvents(R"("event":"print")", 1);
    ASSERT_GT(printed, 3u);
    const std::vector<std::string> events = Events();
    EXPECT_NE(events[printed - 4].find(R"("event":"menu","template":"TESSARO")"), std::string::npos)
        << events[printed - 4];
    EXPECT_NE(events[printed - 2].find(R"("event":"press","caption":)"), std::string::npos)
        << events[printed - 2];
    EXPECT_NE(events[printed - 2].find(R"("button":"YES")"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "printed" / "JOB0001.PDF"));
    SaveScreen();
    const fs::path after = Photograph("after-print.png");
    fs::copy_file(after, kScreenshots / "printed.png", fs::copy_options::overwrite_existing);
    const std::string strip =
        "-crop 640x" + std::to_string(frontend::kStatusLinesHeight) + "+0+480 +repage";
    EXPECT_GT(Differing(Convert(before, strip, "s1.png"), Convert(after, strip, "s2.png")), 0)
        << "the status lines name the PDF";
    Keys("Escape");
    EXPECT_EQ(program_->Wait(30), kLeftBeforeInstalling) << TempFolder::Read(dir_ / "err.txt");
}

}  // namespace
