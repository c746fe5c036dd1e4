/*
 * Tests the headless frontend from rules to results: answer rules fill and press dialogs and
 * message boxes, an unanswered one ends the run with a hint naming the missing rule, repeated
 * answers and cycles are cut off, and waits with nothing to answer end. Each fixture test
 * registers a module with two copies of one options dialog and creates a frontend::Automation from
 * its rules before the calls under test; the dialog procedures record what the controls held in
 * globals that SetUp resets. The later tests cover the rule parser, the transcript's JSON Lines,
 * option taking and a full RunHeadless run with its transcript and snapshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/frontend/answer_rules.h"
#include "platform/frontend/automation.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/program_runner.h"
#include "platform/user/dialog.h"
#include "platform/user/frontend.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/task.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"

namespace {

// Written by OptionsProc when the dialog ends, so a test can see what the rules put into edit 105
// and check box 104; -1 means the procedure never saw Ok or Cancel.
std::string g_target;
int g_check = -1;

// Reads the controls before EndDialog and ends with the pressed command as the dialog's result.
BOOL OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        char text[80];
        GetDlgItemText(dialog, 105, text, sizeof text);
        g_target = text;
        g_check = static_cast<int>(IsDlgButtonChecked(dialog, 104));
        EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    }
    return FALSE;
}

// Every name gets the same layout: edit 105 starting with "C:\PROGRAMM", check box 104 and a
// default button 1. There is no button 2, so pressing 2 relies on Escape sending command 2.
DialogTemplate OptionsTemplate(const char* name) {
    DialogTemplate t;
    t.name = name;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 160;
    t.cy = 70;
    t.caption = "Optionen";
    t.items.push_back({105, "EDIT", "C:\\PROGRAMM", 8, 8, 100, 12, WS_BORDER | WS_TABSTOP});
    t.items.push_back({104, "BUTTON", "Hilfe", 8, 26, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP});
    t.items.push_back({1, "BUTTON", "Ok", 112, 8, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP});
    return t;
}

// Parses the rules text into the options; text the parser refuses throws, as AnswerRulesTest
// shows.
frontend::HeadlessFrontend::Options WithRules(std::string_view rules) {
    frontend::HeadlessFrontend::Options options;
    options.rules = frontend::ParseAnswerRules(rules);
    return options;
}

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_target.clear();
        g_check = -1;
        // A fresh module per test, holding the template under two names for the tests that need
        // one without a rule.
        module_ = AddModule("HEADLESS", "A:\\INSTALL.EXE", {});
        AddDialogTemplates(module_, {OptionsTemplate("INSTOPT"), OptionsTemplate("INSTOPT_ALT")});
    }
    HINSTANCE module_{};
};

// Press=2,1 is used in turn: the first dialog gets 2, the second 1, and the third repeats the last
// press. The Set lines fill the controls before the first press. The message rule matches any box
// whose text contains "Diskette" and answers CANCEL, then OK.
TEST_F(HeadlessTest, RulesFillControlsAndPressInTurn) {
    frontend::Automation automation(
        WithRules("[Dialog INSTOPT]\nSet105=D:\\ZIEL\nSet104=1\nPress=2,1\n"
                  "[Message Diskette]\nPress=CANCEL,OK\n"));
    EXPECT_EQ(DialogBox(module_, "INSTOPT", HWND{}, OptionsProc), IDCANCEL)
        << "no button 2: Escape sends command 2";
    EXPECT_EQ(g_target, "D:\\ZIEL");
    EXPECT_EQ(g_check, 1);
    EXPECT_EQ(DialogBox(module_, "INSTOPT", HWND{}, OptionsProc), IDOK);
    EXPECT_EQ(DialogBox(module_, "INSTOPT", HWND{}, OptionsProc), IDOK) << "the last repeats";
    EXPECT_EQ(MessageBox(HWND{}, "Bitte Diskette 2", "Installation", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(HWND{}, "Bitte Diskette 3", "Installation", MB_OKCANCEL), IDOK);
}

BOOL FilledProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, 101, "Datei \"A.TXT\" ersetzen?");
        for (const char* item : {"Programm", "Beispiele \xE4"})
            SendDlgItemMessage(dialog, 110, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

// The dialog's line shows what its controls show when it appears: texts set while it was made,
// the items of its lists, not the empty controls.
TEST_F(HeadlessTest, TheTranscriptShowsWhatTheControlsShow) {
    DialogTemplate t = OptionsTemplate("FILLED");
    t.items = {{101, "STATIC", "", 8, 8, 140, 10, 0},
               {102, "STATIC", "", 8, 20, 140, 10, 0},
               {110, "LISTBOX", "", 8, 32, 100, 30, WS_BORDER | LBS_MULTIPLESEL},
               {1, "BUTTON", "Ok", 112, 8, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP}};
    AddDialogTemplates(module_, {t});
    frontend::Automation automation(WithRules("[Dialog FILLED]\nPress=1\n"));
    EXPECT_EQ(DialogBox(module_, "FILLED", HWND{}, FilledProc), IDOK);
    ASSERT_FALSE(automation.Log().Lines().empty());
    EXPECT_EQ(automation.Log().Lines().front(),
              R"({"event":"dialog","template":"FILLED","caption":"Optionen","controls":[)"
              R"({"id":101,"text":"Datei \"A.TXT\" ersetzen?"},)"
              "{\"id\":110,\"items\":[\"Programm\",\"Beispiele \xC3\xA4\"]},"
              R"({"id":1,"text":"Ok"}]})");
}

// Only a rule for OTHER exists and defaults are not accepted, so INSTOPT_ALT has no answer and
// DialogBox throws instead of returning.
TEST_F(HeadlessTest, AnUnansweredDialogEndsTheRunNamingIt) {
    frontend::Automation automation(WithRules("[Dialog OTHER]\nPress=1\n"));
    try {
        DialogBox(module_, "INSTOPT_ALT", HWND{}, OptionsProc);
        FAIL() << "the run should have ended";
    } catch (const platform::RunEnded& e) {
        EXPECT_NE(std::string(e.what()).find("INSTOPT_ALT"), std::string::npos) << e.what();
        EXPECT_EQ(e.ExitCode(), frontend::kFrontendErrorExit);
    }
}

// Accepting defaults presses the dialog's default button Ok and leaves the edit at its initial
// text; the unruled yes/no box gets its first button, YES, while the box the rule matches gets NO.
TEST_F(HeadlessTest, AcceptDefaultsPressesDefaultAndFirstButtons) {
    frontend::HeadlessFrontend::Options options = WithRules("[Message Frage]\nPress=NO\n");
    options.acceptDefaults = true;
    frontend::Automation automation(std::move(options));
    EXPECT_EQ(DialogBox(module_, "INSTOPT", HWND{}, OptionsProc), IDOK);
    EXPECT_EQ(g_target, "C:\\PROGRAMM");
    EXPECT_EQ(MessageBox(HWND{}, "Weiter?", "X", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBox(HWND{}, "Eine Frage", "X", MB_YESNO), IDNO) << "rules come first";
}

TEST_F(HeadlessTest, InsertNextPutsTheNextDiskInFirst) {
    frontend::HeadlessFrontend::Options options =
        WithRules("[Message legen Sie die Diskette]\nInsert=next\nPress=OK\n");
    std::vector<int> inserted;
    int disk = 1;
    // Each call stands for putting in the next disk: 2, then 3, then 4, for which it returns false
    // as if there were no fourth disk, and the run ends.
    options.insertNextDisk = [&](int& number) {
        number = ++disk;
        inserted.push_back(number);
        return number <= 3;
    };
    frontend::Automation automation(std::move(options));
    EXPECT_EQ(MessageBox(HWND{}, "Bitte legen Sie die Diskette 2 ein", "I", MB_OK), IDOK);
    EXPECT_EQ(MessageBox(HWND{}, "Bitte legen Sie die Diskette 3 ein", "I", MB_OK), IDOK);
    EXPECT_EQ(inserted, (std::vector<int>{2, 3}));
    EXPECT_THROW(MessageBox(HWND{}, "Bitte legen Sie die Diskette 4 ein", "I", MB_OK),
                 platform::RunEnded)
        << "no fourth disk";
}

// The program's own rules (the installer's disk prompt) answer with --accept-defaults where the
// answers file does not: the next disk goes in before OK. The answers file still comes first.
TEST_F(HeadlessTest, AcceptDefaultsFollowsTheProgramsOwnRules) {
    // The answers file's rule for "Diskette 4" comes before the program's Insert rule, so the
    // fourth prompt gets CANCEL and inserts nothing; "Weiter?" matches no rule and accepting
    // defaults presses YES.
    frontend::HeadlessFrontend::Options options = WithRules("[Message Diskette 4]\nPress=CANCEL\n");
    options.programRules =
        frontend::ParseAnswerRules("[Message legen Sie die Diskette]\nInsert=next\nPress=OK\n");
    options.acceptDefaults = true;
    std::vector<int> inserted;
    int disk = 1;
    options.insertNextDisk = [&](int& number) {
        number = ++disk;
        inserted.push_back(number);
        return true;
    };
    frontend::Automation automation(std::move(options));
    EXPECT_EQ(MessageBox(HWND{}, "Bitte legen Sie die Diskette 2 ein", "I", MB_OKCANCEL), IDOK);
    EXPECT_EQ(MessageBox(HWND{}, "Bitte legen Sie die Diskette 3 ein", "I", MB_OKCANCEL), IDOK);
    EXPECT_EQ(MessageBox(HWND{}, "Bitte legen Sie die Diskette 4 ein", "I", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(HWND{}, "Weiter?", "X", MB_YESNO), IDYES);
    EXPECT_EQ(inserted, (std::vector<int>{2, 3}));
}

// One box that nothing answers, with the hint the error is expected to contain.
struct UnansweredCase {
    const char* name;
    const char* text;  // of the box; empty: the dialog INSTOPT
    UINT buttons;
    const char* ruleText;  // what the error names
};

class Unanswered : public HeadlessTest, public ::testing::WithParamInterface<UnansweredCase> {};

// Without --accept-defaults a box that no rule answers ends the run, and the error names the rule
// that would answer it: the program's own where it has one, else one that presses the default.
TEST_P(Unanswered, TheErrorNamesTheRuleThatWouldAnswer) {
    // The answers file matches none of these texts, and the program's rules answer nothing by
    // themselves without accepting defaults, so every case ends the run.
    frontend::HeadlessFrontend::Options options = WithRules("[Message andere]\nPress=OK\n");
    options.programRules =
        frontend::ParseAnswerRules("[Message legen Sie die Diskette]\nInsert=next\nPress=OK\n");
    frontend::Automation automation(std::move(options));
    try {
        // An empty text selects the dialog case instead of a message box.
        if (*GetParam().text == 0)
            DialogBox(module_, "INSTOPT", HWND{}, OptionsProc);
        else
            MessageBox(HWND{}, GetParam().text, "I", GetParam().buttons);
        FAIL() << "the run should have ended";
    } catch (const platform::RunEnded& e) {
        EXPECT_EQ(e.ExitCode(), frontend::kFrontendErrorExit);
        EXPECT_NE(std::string(e.what()).find(GetParam().ruleText), std::string::npos) << e.what();
    }
}

// The disk prompt is named by the program's own rule; the long question by a rule built from the
// start of its text with YES; the short text by its whole text with OK; the dialog by its template
// with Press=1, its default button.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Unanswered,
    ::testing::Values(
        UnansweredCase{"DiskPrompt", "Bitte legen Sie die Diskette 2 ein", MB_OKCANCEL,
                       "add the rule [Message legen Sie die Diskette] Insert=next Press=OK"},
        UnansweredCase{"Question", "Sind Sie sicher, dass Sie das Programm beenden wollen?\nJa",
                       MB_YESNO, "add the rule [Message Sind Sie sicher, dass Sie das] Press=YES"},
        UnansweredCase{"ShortText", "Fehler", MB_OK, "add the rule [Message Fehler] Press=OK"},
        UnansweredCase{"Dialog", "", 0, "add the rule [Dialog INSTOPT] Press=1"}),
    [](const ::testing::TestParamInfo<UnansweredCase>& c) { return std::string(c.param.name); });

// The same answer to the same box ends the run on the 100th showing, so 99 calls return IDRETRY
// and the 100th throws, naming the count.
TEST_F(HeadlessTest, ARetryLoopWithoutWayOutEndsAfterHundredAnswers) {
    frontend::Automation automation(WithRules("[Message nicht gefunden]\nPress=RETRY\n"));
    int shown = 0;
    try {
        while (MessageBox(HWND{}, "Datei nicht gefunden", "I", MB_RETRYCANCEL) == IDRETRY) ++shown;
        FAIL() << "the loop should have been ended";
    } catch (const platform::RunEnded& e) {
        EXPECT_EQ(shown, 99);
        EXPECT_NE(std::string(e.what()).find("100 times"), std::string::npos) << e.what();
    }
}

// A repeat limit of 0 switches the limit off, so 150 answers (past 100) all return.
TEST_F(HeadlessTest, TheRepeatLimitCanBeLiftedForTestsThatRepeatOnPurpose) {
    frontend::HeadlessFrontend::Options options = WithRules("[Message Fehler]\nPress=OK\n");
    options.repeatLimit = 0;
    frontend::Automation automation(std::move(options));
    for (int i = 0; i < 150; ++i) ASSERT_EQ(MessageBox(HWND{}, "Fehler", "I", MB_OK), IDOK) << i;
}

// Counts the Ok and Cancel commands RefusingProc has seen; each cycle test sets it back to 0.
int g_refusals = 0;

// A dialog that refuses what it is given, as the installer's main dialog refuses a target on a
// missing drive: Ok shows a message and the dialog stays; Cancel asks, and only Yes ends it.
// After 500 refusals it gives up by itself, so that a run nobody ends still ends the test.
BOOL RefusingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // Other messages and commands are left to the default handling.
    if (message != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL)) return FALSE;
    if (++g_refusals >= 500) {
        EndDialog(dialog, 99);
    } else if (wParam == IDOK) {
        MessageBox(dialog, "Laufwerk Q: ist nicht vorhanden", "Installation", MB_OK);
    } else if (MessageBox(dialog, "Installation abbrechen?", "Installation", MB_YESNO) == IDYES) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

// The rules, whether defaults are accepted, and the text of the box that the cycle's description
// must name.
struct EndlessCase {
    const char* name;
    const char* rules;
    bool acceptDefaults;
    const char* boxText;  // the message of the cycle
};

class EndlessCycles : public HeadlessTest, public ::testing::WithParamInterface<EndlessCase> {};

// Answers that bring the same dialogs and boxes back in the same state, with nothing new between,
// end the run as soon as the round has come back 20 times, naming its steps.
TEST_P(EndlessCycles, EndTheRunNamingTheCycle) {
    frontend::HeadlessFrontend::Options options = WithRules(GetParam().rules);
    options.acceptDefaults = GetParam().acceptDefaults;
    frontend::Automation automation(std::move(options));
    // Reset here because RefusingProc adds to it across tests.
    g_refusals = 0;
    try {
        DialogBox(module_, "INSTOPT", HWND{}, RefusingProc);
        FAIL() << "the run was not ended after " << g_refusals << " refusals";
    } catch (const platform::RunEnded& e) {
        const std::string what = e.what();
        EXPECT_EQ(e.ExitCode(), frontend::kFrontendErrorExit);
        EXPECT_NE(what.find("cycle"), std::string::npos) << what;
        EXPECT_NE(what.find("the dialog INSTOPT"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().boxText), std::string::npos) << what;
        // Each round is the dialog and its box, so 20 rounds plus the few before the round is
        // first seen stay within 45 refusals, well below the 500 at which the dialog ends itself.
        EXPECT_LE(g_refusals, 45) << "20 rounds of the dialog and its message, and a few before";
    }
}

// First, accepted defaults press Ok and the box's OK again and again. Second, the rules do the
// same with a target on a missing drive. Third, Press=1,2 presses Ok and then repeats 2, so Cancel
// followed by a NO to "Installation abbrechen?" is the round that repeats.
INSTANTIATE_TEST_SUITE_P(
    Answers, EndlessCycles,
    ::testing::Values(
        EndlessCase{"OkAndMissingDriveByDefault", "", true, "Laufwerk Q: ist nicht vorhanden"},
        EndlessCase{"RefusedTargetOkAgain",
                    "[Dialog INSTOPT]\nSet105=Q:\\APP\nPress=1\n[Message Laufwerk]\nPress=OK\n",
                    false, "Laufwerk Q: ist nicht vorhanden"},
        EndlessCase{"OkThenCancelNotConfirmed",
                    "[Dialog INSTOPT]\nPress=1,2\n[Message Laufwerk]\nPress=OK\n"
                    "[Message abbrechen]\nPress=NO\n",
                    false, "Installation abbrechen?"}),
    [](const ::testing::TestParamInfo<EndlessCase>& c) { return std::string(c.param.name); });

// Long runs that move on are no cycle: many questions about different files, and the same round
// of boxes with something new happening in each.
TEST_F(HeadlessTest, LongRunsThatMoveOnAreNoCycle) {
    frontend::Automation automation(
        WithRules("[Message ersetzen]\nPress=YES\n[Message Weiter]\nPress=OK\n"));
    // Each question names a different file, so no two rounds are alike; "Weiter" is answered 300
    // times, past the limit of 100, without ending the run because other boxes come between.
    for (int i = 0; i < 300; ++i) {
        const std::string file = "Datei C:\\APP\\FILE" + std::to_string(i) + ".TXT ersetzen?";
        ASSERT_EQ(MessageBox(HWND{}, file.c_str(), "Installation", MB_YESNO), IDYES) << i;
        ASSERT_EQ(MessageBox(HWND{}, "Weiter", "Installation", MB_OK), IDOK) << i;
    }
    // Here the texts are the same each round, and the Note in between is what makes each round
    // new.
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(MessageBox(HWND{}, "Datei ersetzen?", "Installation", MB_YESNO), IDYES) << i;
        ASSERT_EQ(MessageBox(HWND{}, "Weiter", "Installation", MB_OK), IDOK) << i;
        platform::CurrentFrontend().Note("PROGMAN", "[AddItem(APP" + std::to_string(i) + ")]");
    }
}

// No window, box or timer exists, so nothing could ever arrive and the wait ends the run at once.
TEST_F(HeadlessTest, WaitingWithNothingOnScreenEndsTheRun) {
    frontend::Automation automation;
    MSG msg;
    EXPECT_THROW(GetMessage(&msg, HWND{}, 0, 0), platform::RunEnded);
}

TEST_F(HeadlessTest, OnlyTimersRunningWithNothingToAnswerEndsTheRunAfterAnHour) {
    frontend::Automation automation;
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = module_;
    wc.lpszClassName = "PLAIN_MAIN";
    RegisterClass(&wc);
    const HWND main = CreateWindow("PLAIN_MAIN", "Haupt", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0,
                                   100, 50, HWND{}, HMENU{}, module_, nullptr);
    // With only a timer running the run goes on until an hour (3600000 ms on the tick count) has
    // passed with nothing to answer.
    SetTimer(main, 1, 500, nullptr);
    MSG msg;
    EXPECT_THROW(while (GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg), platform::RunEnded);
    EXPECT_GE(GetTickCount(), 3600000u);
}

TEST_F(HeadlessTest, AnsweredDialogStillWaitingIsAnsweredAgainAfterTheTimersHadTime) {
    frontend::Automation automation(WithRules("[Dialog INSTOPT]\nPress=1,2\n"));
    // A modeless dialog that stays after Ok (as the main dialog does after a stopped run).
    const HWND dialog =
        CreateDialog(module_, "INSTOPT", HWND{}, [](HWND, UINT m, WPARAM w, LPARAM) -> BOOL {
            // Returns TRUE for every command, so Ok leaves the dialog open; only command 2 quits,
            // with 5 as the quit code.
            if (m == WM_COMMAND && w == 2) PostQuitMessage(5);
            return m == WM_COMMAND;
        });
    ShowWindow(dialog, SW_SHOW);
    SetTimer(dialog, 1, 500, nullptr);
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0))
        if (!IsDialogMessage(dialog, &msg)) DispatchMessage(&msg);
    // GetMessage returns 0 on the quit message and leaves the code from PostQuitMessage in wParam,
    // so 5 shows the second press arrived.
    EXPECT_EQ(msg.wParam, 5);
    EXPECT_GE(GetTickCount(), 10000u) << "the second answer came after the patience";
}

TEST_F(HeadlessTest, MenuCommandsAreChosenInTurnBeforeThePresses) {
    frontend::Automation automation(WithRules("[Dialog INSTOPT]\nMenu=2222, 1111\nPress=2\n"));
    std::vector<WPARAM> commands;
    const HWND dialog =
        CreateDialog(module_, "INSTOPT", HWND{}, [](HWND, UINT m, WPARAM w, LPARAM) -> BOOL {
            if (m == WM_COMMAND && w == 2) PostQuitMessage(0);
            return FALSE;
        });
    const HMENU bar = CreateMenu(), popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 2222, "Lesen");
    AppendMenu(popup, MF_STRING, 1111, "Drucken");
    // For MF_POPUP the popup's handle goes where a command id would, as a word.
    AppendMenu(bar, MF_POPUP, HandleWord(popup), "Datei");
    SetMenu(dialog, bar);
    ShowWindow(dialog, SW_SHOW);
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        // Only commands that reach the queue for the dialog are recorded; the expected list holds
        // just the two menu commands, in the rule's order.
        if (msg.message == WM_COMMAND && msg.hwnd == dialog) commands.push_back(msg.wParam);
        if (!IsDialogMessage(dialog, &msg)) DispatchMessage(&msg);
    }
    EXPECT_EQ(commands, (std::vector<WPARAM>{2222, 1111}));
    const auto& lines = automation.Log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "{\"event\":\"menu\",\"template\":\"INSTOPT\",\"command\":1111}"),
              lines.end());
}

// The dialog has no menu, so the rule's menu command cannot be chosen and the run ends naming it.
TEST_F(HeadlessTest, AMenuCommandTheDialogLacksEndsTheRun) {
    frontend::Automation automation(WithRules("[Dialog INSTOPT]\nMenu=2222\n"));
    try {
        DialogBox(module_, "INSTOPT", HWND{}, OptionsProc);
        FAIL() << "the run should have ended";
    } catch (const platform::RunEnded& e) {
        EXPECT_NE(std::string(e.what()).find("Menu=2222"), std::string::npos) << e.what();
    }
}

// Dialog names are found whatever their case; message rules match a box whose text contains the
// rule's text, with case as written; "ok" is stored as "OK"; UTF-8 in Set values becomes ANSI.
TEST(AnswerRulesTest, ReadsSectionsAndRefusesWhatItDoesNotKnow) {
    const auto rules = frontend::ParseAnswerRules(
        "[Dialog TESSARO]\nSet105=C:\\Anwendung\\\xC3\xA4\nPress=1\n[Message Fehler]\nPress=ok\n");
    ASSERT_NE(rules.FindDialog("tessaro"), nullptr);
    EXPECT_EQ(rules.FindDialog("TESSARO")->texts.at(105), "C:\\Anwendung\\\xE4")
        << "UTF-8 in the file becomes ANSI";
    ASSERT_NE(rules.FindMessage("Ein Fehler ist aufgetreten"), nullptr);
    EXPECT_EQ(rules.FindMessage("Ein Fehler")->presses, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(rules.FindMessage("fehler"), nullptr) << "texts match as written";
    // Refused: a dialog rule with no Press, an unknown key, an unknown button, Insert with a value
    // other than next, an unknown section, a command that is no number, and a command number too
    // large.
    for (const char* bad :
         {"[Dialog X]\nSet105=a\n", "[Dialog X]\nPress=1\nFoo=2\n", "[Message X]\nPress=MAYBE\n",
          "[Message X]\nInsert=3\nPress=OK\n", "[Window X]\nPress=1\n", "[Dialog X]\nMenu=A1\n",
          "[Dialog X]\nMenu=70000\n"})
        EXPECT_THROW(frontend::ParseAnswerRules(bad), std::runtime_error) << bad;
}

TEST(TranscriptTest, WritesJsonLinesInUtf8) {
    const auto path = std::filesystem::path(KIT_BINARY_DIR) / "transcript_test.jsonl";
    {
        // The inner block closes the transcript before the file is read back.
        frontend::Transcript t(path);
        t.Message("Installation", "Erfolgreich installiert !\n\"Gr\xFC\xDF\" \\", "OK");
        t.Exit(0);
    }
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // Newline, quote and backslash are escaped for JSON, and the ANSI text is written in UTF-8.
    EXPECT_EQ(first,
              "{\"event\":\"message\",\"caption\":\"Installation\",\"text\":\"Erfolgreich "
              "installiert !\\n\\\"Gr\xC3\xBC\xC3\x9F\\\" \\\\\",\"buttons\":\"OK\"}");
    EXPECT_EQ(second, "{\"event\":\"exit\",\"code\":0}");
}

TEST(ProgramRunnerTest, TakesItsOptionsAndLeavesTheRest) {
    // Both the "--name value" and the "--name=value" forms are taken; --machine=m and /S stay, in
    // their order, for the other parsers.
    std::vector<std::string> args{
        "--answers", "a.ini", "--machine=m", "--accept-defaults", "--transcript=t.jsonl", "/S"};
    const auto options = frontend::TakeFrontendOptions(args);
    EXPECT_EQ(options.answers, "a.ini");
    EXPECT_EQ(options.transcript, "t.jsonl");
    EXPECT_TRUE(options.acceptDefaults);
    EXPECT_EQ(args, (std::vector<std::string>{"--machine=m", "/S"}));
    std::vector<std::string> missing{"--snapshots"};
    EXPECT_THROW(frontend::TakeFrontendOptions(missing), std::invalid_argument);
}

// A full run: the answers file answers the welcome box; the modeless INSTOPT then has no rule, so
// the run ends with kFrontendErrorExit, and the transcript and end snapshots are still written.
TEST(ProgramRunnerTest, AFailedRunEndsWithItsStatusTranscriptAndSnapshots) {
    const auto folder = std::filesystem::path(KIT_BINARY_DIR) / "runner_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream rules(folder / "answers.ini");
        rules << "[Message Willkommen]\nPress=OK\n";
    }
    frontend::FrontendOptions options;
    options.answers = folder / "answers.ini";
    options.transcript = folder / "run.jsonl";
    options.snapshots = folder / "png";
    // Reset before and after so the task holds only this run's windows, which TakeAtEnd walks.
    platform::ResetTask();
    const HINSTANCE module = AddModule("RUNNER", "A:\\RUN.EXE", {});
    AddDialogTemplates(module, {OptionsTemplate("INSTOPT")});
    const int code = frontend::RunHeadless(options, [&] {
        MessageBox(HWND{}, "Willkommen", "Installation", MB_OK | MB_ICONASTERISK);
        const HWND main = CreateDialog(module, "INSTOPT", HWND{}, OptionsProc);
        ShowWindow(main, SW_SHOW);
        MSG msg;
        while (GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg);
        return 0;
    });
    platform::ResetTask();
    EXPECT_EQ(code, frontend::kFrontendErrorExit);
    std::ifstream in(options.transcript);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], R"({"event":"press","caption":"Installation","button":"OK"})");
    EXPECT_EQ(lines[2], R"({"event":"dialog","template":"INSTOPT","caption":"Optionen",)"
                        R"("controls":[{"id":105,"text":"C:\\PROGRAMM"},{"id":104,"text":"Hilfe"},)"
                        R"({"id":1,"text":"Ok"}]})");
    EXPECT_NE(lines[3].find("\"event\":\"error\""), std::string::npos);
    EXPECT_NE(lines[3].find("INSTOPT"), std::string::npos);
    EXPECT_EQ(lines[4], R"({"event":"exit","code":2})");
    // The box and the dialog are pictured when they appear, and the dialog again at the end with
    // the "-end" label.
    EXPECT_TRUE(std::filesystem::exists(options.snapshots / "001-message.png"));
    EXPECT_TRUE(std::filesystem::exists(options.snapshots / "002-INSTOPT.png"));
    EXPECT_TRUE(std::filesystem::exists(options.snapshots / "003-INSTOPT-end.png"));
}

}  // namespace
