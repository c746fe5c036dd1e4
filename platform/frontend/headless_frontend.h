// The headless frontend of tests and unattended runs. Time is a virtual clock: when the program
// waits, the frontend answers the newest dialog or message box on screen from its rules (or the
// test's handlers), and otherwise lets the clock jump to the next timer; nothing sleeps. A dialog
// or message box nobody answers ends the run at once with an error naming it; so does a program
// that waits with nothing on screen and no timer (or only timers, for an hour of virtual time),
// the same box answered 100 times in a row, and a round of several dialogs and boxes that comes
// back 20 times in a row, in the same state and answered alike, with nothing new between.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/frontend/answer_cycles.h"
#include "platform/frontend/answer_rules.h"
#include "platform/frontend/run_progress.h"
#include "platform/frontend/snapshots.h"
#include "platform/frontend/transcript.h"
#include "platform/user/frontend.h"

namespace frontend {

// The exit status of a run the frontend ends (unanswered box, nothing to wait for, endless retry).
inline constexpr int kFrontendErrorExit = 2;

class HeadlessFrontend : public platform::Frontend {
  public:
    struct Options {
        AnswerRules rules;
        bool acceptDefaults = false;  // default button / first button where no rule answers
        // The program's own rules for its questions that an unattended run answers alike (the
        // installer's disk prompt: put the next disk in, OK). With acceptDefaults they answer
        // where `rules` do not, before the default buttons; without, the error of a box that no
        // rule answers names the one of them that would.
        AnswerRules programRules;
        // Where the run's progress goes (the disk in the drive, each file placed); none: nowhere.
        RunProgress* progress = nullptr;
        std::filesystem::path snapshotFolder;  // empty: no snapshots
        // Puts the next disk of the floppy set into the drive; false when there is none. By
        // default the current machine's floppy drive.
        std::function<bool(int& disk)> insertNextDisk;
        // How long (virtual milliseconds) the frontend lets timers run before it answers a
        // dialog again that is still waiting after its answer.
        DWORD patience = 10000;
        // How long (virtual milliseconds) only timers may run, with nothing on screen to answer,
        // before the run is ended as one that waits for input nobody can give.
        DWORD idleLimit = 3600000;
        // How often the same box may be answered in a row before the run is ended as a retry
        // loop without way out; 0 for no limit (tests that show one box many times on purpose).
        int repeatLimit = 100;
        // How often a cycle of different dialogs and boxes, each in the same state and answered
        // alike, may come round in a row with nothing new between before the run is ended as one
        // without way out; 0 for no limit.
        int cycleRounds = 20;
    };

    HeadlessFrontend(Options options, Transcript& transcript);

    // Handlers of tests, consulted before the rules: called with the dialog (or message box)
    // when it waits for an answer; they give one with the input calls (PostClick ...).
    using Handler = std::function<void(HWND)>;
    void OnDialog(std::string templateName, Handler handler);
    void OnMessageBox(std::string textPart, Handler handler);

    // Saves the end snapshots of every visible top-level window.
    void SnapshotAtEnd();

    void WindowShown(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void DialogShown(HWND dialog, std::string_view templateName) override;
    void MessageBoxShown(HWND box, const platform::MessageBoxInfo& info) override;
    bool WaitForInput(std::optional<DWORD> nextTimer) override;
    void Beep(UINT type) override;
    void PrintJob(std::string_view title, std::string_view hostFile, int pages) override;
    void HelpCalled(std::string_view file, std::string_view command, bool opened) override;
    void ProgramStarted(std::string_view commandLine, std::string_view how, UINT result) override;
    void Note(std::string_view source, std::string_view text) override;
    void FilePlaced(std::string_view dosPath, std::uint64_t bytes) override;

    int Beeps() const { return beeps_; }

  private:
    struct Shown {
        HWND hwnd{};
        std::string templateName;                     // dialogs
        std::optional<platform::MessageBoxInfo> box;  // message boxes
        bool answered = false;
        bool snapped = false;
    };

    [[noreturn]] void Fail(const std::string& message);
    Shown* Candidate(bool pendingOnly);
    void Answer(Shown& shown);
    void Respond(Shown& shown);
    std::string StateOf(const Shown& shown) const;
    void AnswerDialog(Shown& shown);
    void AnswerMessage(Shown& shown);
    void FollowRule(Shown& shown, const MessageRule& rule);
    void Click(Shown& shown, const std::string& button);
    void PressControl(const Shown& shown, const std::string& what);
    void CountRepeat(const std::string& key);

    Options options_;
    Transcript& transcript_;
    std::vector<Shown> shown_;
    std::vector<std::pair<std::string, Handler>> dialogHandlers_;
    std::vector<std::pair<std::string, Handler>> messageHandlers_;
    std::map<const void*, std::size_t> turns_;      // per rule: presses given so far
    std::map<const void*, std::size_t> menuTurns_;  // per rule: menu commands chosen so far
    std::string lastKey_;
    int repeats_ = 0;
    AnswerCycles cycles_;
    std::string lastAnswer_;  // the answer Respond gave, for people
    DWORD lastAnswerTime_ = 0;
    DWORD lastActivity_ = 0;  // the last answer or the last window shown
    Snapshots snapshots_;
    int beeps_ = 0;
};

}  // namespace frontend
