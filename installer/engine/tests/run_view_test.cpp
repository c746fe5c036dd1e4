// The install run through a view of the test's own instead of the main dialog: what the run
// shows and asks, in order, on a small machine. The run must not need a window to work.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "installer/engine/install_run.h"
#include "installer/engine/run_context.h"
#include "installer/resources/installer_resources.h"
#include "installer/script/setup_script.h"
#include "installer/state/program.h"
#include "platform/frontend/automation.h"
#include "platform/machine/machine.h"
#include "platform/user/dialog.h"
#include "testkit/stored_archive.h"
#include "testkit/tessaro/installer_machine.h"

using installer::engine::DiskPromptAnswer;
using installer::engine::MemberFacts;
using installer::engine::OverwriteAnswer;
using installer::engine::OverwriteSubject;
using installer::engine::RunView;
using testkit::Pattern;
using testkit::tessaro::InstallationDisks;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

// Records every call of the run; inserts the disk it is asked for, and answers the overwrite
// question as the test says.
class RecordingView final : public RunView {
  public:
    // What the user does at an overwrite question.
    enum class AtQuestion { Replace, Cancel };
    AtQuestion atQuestion = AtQuestion::Replace;

    // What the bars show: a value above 100 counts as 100.
    std::vector<unsigned> totalBar;
    // Each file shown, with the file bar's value when it was shown and whether the bar was full
    // while it was.
    struct ShownFile {
        std::string path;
        unsigned barAtStart = 0;
        bool barFull = false;
    };
    std::vector<ShownFile> files;
    unsigned fileBar = 0;
    std::vector<bool> startEnabled;
    std::vector<std::pair<unsigned, char>> diskPrompts;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    InstallSession* session = nullptr;  // the run's, for what the question's Cancel sets
    int resets = 0;
    int closes = 0;

    std::string TypedTargetDirectory() const override { return "c:\\APP"; }
    void ShowCurrentFile(const std::string& path) override {
        files.push_back({path, fileBar, fileBar == 100});
    }
    void SetFileBar(unsigned percent) override {
        fileBar = std::min(percent, 100u);
        if (!files.empty() && fileBar == 100) files.back().barFull = true;
    }
    void SetTotalBar(unsigned percent) override { totalBar.push_back(std::min(percent, 100u)); }
    void EnableStart(bool enabled) override { startEnabled.push_back(enabled); }
    void KeepAlive() override {}
    void ActivityChanged() override {}
    void DecompressionAdvanced() override {}
    DiskPromptAnswer PromptForDisk(unsigned disk, char driveLetter) override {
        diskPrompts.push_back({disk, driveLetter});
        platform::InsertDisk(static_cast<int>(disk));
        return DiskPromptAnswer::Inserted;
    }
    OverwriteAnswer AskOverwrite(const std::string& existingPath, const std::string&,
                                 OverwriteSubject, const MemberFacts&) override {
        questions.push_back(existingPath);
        if (atQuestion == AtQuestion::Replace) return OverwriteAnswer::Replace;
        session->flags.StopRequested = TRUE;  // what the question's Cancel does
        return OverwriteAnswer::Keep;
    }
    int ShowMessage(const std::string& text, const std::string&, UINT) override {
        messages.push_back(text);
        return IDOK;
    }
    void PlayIntroVideo() override {}
    void ResetForNewRun() override { ++resets; }
    void CloseAfterRun() override { ++closes; }
};

// A machine of `disks` disks with the script, the installer's module and the script read, as the
// main dialog's start leaves them; the run then goes through `view`.
class ViewRun {
  public:
    explicit ViewRun(int disks) : machine(InstallationDisks(disks)) {}

    void Start(const std::string& script) {
        machine.Script(script);
        session =
            std::make_unique<InstallSession>(resources::AnnounceInstallerModule("A:\\INSTALL.EXE"));
        script::LoadSetupScript(*session, HWND{});
        session->run.InstallerDirectory = "A:";
        session->run.BytesExpected = session->Script().Installgroesse;
        view.session = session.get();
        engine::RunContext run{view, *session, session->run, {}};
        engine::InstallRun(run);
    }

    InstallerMachine machine;
    frontend::Automation automation;  // the headless frontend the platform's calls need
    RecordingView view;
    std::unique_ptr<InstallSession> session;
};

TEST(RunViewTest, ACompleteRunShowsEveryFileFullAndEndsWithAFullTotalBar) {
    ViewRun r(2);
    r.machine.DiskFile(1, "README.TXT", "hello");
    r.machine.DiskFile(2, "BIG.DAT", Pattern(120000));
    r.Start("[Allgemein]\nSetLanguage=DEU\n[Installation]\nAnzahlDisks=2\nInstallgroesse=120005\n");

    EXPECT_EQ(r.view.diskPrompts, (std::vector<std::pair<unsigned, char>>{{2, 'A'}}));
    EXPECT_EQ(r.view.startEnabled, std::vector<bool>{false}) << "Ok stays off once it ran";
    ASSERT_FALSE(r.view.totalBar.empty());
    EXPECT_TRUE(std::is_sorted(r.view.totalBar.begin(), r.view.totalBar.end()))
        << ::testing::PrintToString(r.view.totalBar) << ": the total bar never goes back";
    EXPECT_EQ(r.view.totalBar.back(), 100u);
    // Each file starts on an empty bar and fills it.
    std::vector<std::string> shown;
    for (const RecordingView::ShownFile& file : r.view.files) {
        shown.push_back(file.path);
        EXPECT_EQ(file.barAtStart, 0u) << file.path;
        EXPECT_TRUE(file.barFull) << file.path;
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"C:\\APP\\BIG.DAT", "C:\\APP\\INSTALL.INI",
                                               "C:\\APP\\README.TXT"}));
    ASSERT_EQ(r.view.messages.size(), 1u);
    EXPECT_NE(r.view.messages[0].find("Erfolgreich installiert"), std::string::npos);
    EXPECT_EQ(r.view.closes, 1);
    EXPECT_EQ(r.session->runExitStatus, kExitInstalled);
    EXPECT_EQ(InstallerMachine::Read(r.machine.C("APP/BIG.DAT")), Pattern(120000));
}

TEST(RunViewTest, CancelAtTheOverwriteQuestionKeepsTheFileAndOffersOkAgain) {
    ViewRun r(2);
    r.machine.DiskFile(1, "README.TXT", "new");
    r.machine.DiskFile(2, "BIG.DAT", "never reached");
    r.machine.TargetFile("APP/README.TXT", "old");
    r.view.atQuestion = RecordingView::AtQuestion::Cancel;
    r.Start("[Allgemein]\nSetLanguage=DEU\n[Installation]\nAnzahlDisks=2\n");

    EXPECT_EQ(r.view.questions, std::vector<std::string>{"C:\\APP\\README.TXT"});
    EXPECT_EQ(InstallerMachine::Read(r.machine.C("APP/README.TXT")), "old");
    EXPECT_TRUE(r.view.diskPrompts.empty()) << "the walk ended at the question";
    EXPECT_FALSE(std::filesystem::exists(r.machine.C("APP/BIG.DAT")));
    EXPECT_EQ(r.view.startEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(r.view.resets, 1);
    ASSERT_FALSE(r.view.files.empty());
    EXPECT_EQ(r.view.files.back().path, "");
    ASSERT_FALSE(r.view.totalBar.empty());
    EXPECT_EQ(r.view.totalBar.back(), 0u);
    EXPECT_TRUE(r.view.messages.empty());
    EXPECT_EQ(r.view.closes, 0);
    EXPECT_EQ(r.session->runExitStatus, kExitNotCompleted);
}

}  // namespace
}  // namespace installer::testing
