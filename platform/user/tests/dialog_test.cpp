/*
 * Exercises the dialog manager and the built-in controls through the headless automation: modal
 * and modeless dialogs made from templates, keyboard navigation and default buttons, list boxes,
 * edits, buttons, message boxes, menus, a registered custom class and quit handling.
 * RecordingDialogProc appends "id/notification" strings to g_commands, and each test compares them
 * with what its keys, clicks and scripted answers should produce. SetUp clears the shared state
 * and registers a module holding the TESTDLG template, so each test starts with the same dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/frontend/automation.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

// Each entry is wParam, a slash and HIWORD(lParam), e.g. "1/0" for a click on OK.
std::vector<std::string> g_commands;
std::string g_typed;
// Counted by PumpingDialogProc's WM_TIMER handler.
int g_ticks = 0;

BOOL RecordingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Every dialog using this procedure starts with this text in field 105, which several
            // tests compare against.
            SetDlgItemText(dialog, 105, "C:\\PROGRAMM");
            return TRUE;
        case WM_COMMAND:
            // Focus and change notifications of the edit fields are not what these tests count.
            if (HIWORD(lParam) < EN_SETFOCUS || HIWORD(lParam) > EN_UPDATE)
                g_commands.push_back(std::to_string(wParam) + "/" + std::to_string(HIWORD(lParam)));
            if (wParam == IDOK) {
                char text[80];
                // Read before EndDialog, while the field still exists.
                GetDlgItemText(dialog, 105, text, sizeof text);
                g_typed = text;
                EndDialog(dialog, IDOK);
            } else if (wParam == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
    }
    (void)lParam;
    return FALSE;
}

DialogTemplate OkCancelTemplate(bool withCancel = true, bool cancelDisabled = false) {
    DialogTemplate t;
    t.name = "TESTDLG";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 80;
    t.caption = "Test";
    // The edit field comes first and so is the first tab stop; ids 1 and 2 are IDOK and IDCANCEL,
    // 3 is an extra button.
    t.items.push_back({105, "EDIT", "", 10, 10, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL});
    t.items.push_back({1, "BUTTON", "Ok", 140, 10, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP});
    if (withCancel)
        t.items.push_back({2, "BUTTON", "Abbruch", 140, 30, 40, 14,
                           BS_PUSHBUTTON | WS_TABSTOP | (cancelDisabled ? WS_DISABLED : 0)});
    t.items.push_back({3, "BUTTON", "&Hilfe", 140, 50, 40, 14, BS_PUSHBUTTON | WS_TABSTOP});
    return t;
}

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_commands.clear();
        g_typed.clear();
        g_ticks = 0;
        module_ = AddModule("DLGTEST", "C:\\DLGTEST.EXE", {});
        AddDialogTemplates(module_, {OkCancelTemplate()});
    }

    frontend::Automation automation_;
    HINSTANCE module_{};
};

TEST_F(DialogTest, ModalDialogAnsweredThroughTheAutomation) {
    // The template name is given in small letters here, and the test still gets IDOK, so the
    // handler is matched without regard to case.
    automation_.OnDialog("testdlg", [&](HWND dialog) {
        EXPECT_EQ(automation_.ControlText(dialog, 105), "C:\\PROGRAMM");
        // End moves the caret to the end of the text, so the typed part is appended:
        // "C:\\PROGRAMM" plus "\\APP".
        automation_.Key(GetDlgItem(dialog, 105), VK_END);
        automation_.Type(GetDlgItem(dialog, 105), "\\APP");
        automation_.Press(dialog, IDOK);
    });
    EXPECT_EQ(DialogBox(module_, "TESTDLG", HWND{}, RecordingDialogProc), IDOK);
    EXPECT_EQ(g_typed, "C:\\PROGRAMM\\APP");
    // Only the OK click is recorded; the field's edit notifications are filtered out.
    EXPECT_EQ(g_commands, (std::vector<std::string>{"1/0"}));
    EXPECT_TRUE(automation_.TopLevelWindows().empty()) << "the modal dialog is gone";
    ASSERT_FALSE(automation_.Log().Lines().empty());
    // The first log line describes the dialog as it was shown: template, caption and each
    // control's id and text in template order.
    EXPECT_EQ(automation_.Log().Lines().front(),
              R"({"event":"dialog","template":"TESTDLG","caption":"Test","controls":[)"
              R"({"id":105,"text":"C:\\PROGRAMM"},{"id":1,"text":"Ok"},{"id":2,"text":"Abbruch"},)"
              R"({"id":3,"text":"&Hilfe"}]})");
}

TEST_F(DialogTest, AModalDialogThatEndsWhileItIsSetUpNeverAppears) {
    const DLGPROC endAtOnce = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
        if (message != WM_INITDIALOG) return FALSE;
        // Ending inside WM_INITDIALOG makes DialogBox return 7 before the dialog is shown, so no
        // dialog event is logged.
        EndDialog(dialog, 7);
        return TRUE;
    };
    EXPECT_EQ(DialogBox(module_, "TESTDLG", HWND{}, endAtOnce), 7);
    EXPECT_TRUE(automation_.Log().Lines().empty()) << "no dialog was shown";
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerMeanwhile) {
    const HWND owner = CreateDialog(module_, "TESTDLG", HWND{}, RecordingDialogProc);
    ShowWindow(owner, SW_SHOW);
    bool ownerEnabled = true;
    automation_.OnDialog("TESTDLG", [&](HWND dialog) {
        // The owner uses the same template and would also match this handler.
        if (dialog == owner) return;
        // Taken while the modal dialog is running.
        ownerEnabled = IsWindowEnabled(owner);
        automation_.Key(dialog, VK_ESCAPE);
    });
    EXPECT_EQ(DialogBox(module_, "TESTDLG", owner, RecordingDialogProc), IDCANCEL);
    EXPECT_FALSE(ownerEnabled);
    // The owner is enabled again once DialogBox has returned.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, MissingTemplateOrClassFailsTheDialog) {
    // An unknown template name fails with -1.
    EXPECT_EQ(DialogBox(module_, "NOSUCH", HWND{}, RecordingDialogProc), -1);
    DialogTemplate t = OkCancelTemplate();
    t.name = "BADCLASS";
    t.items.push_back({9, "NO_SUCH_CLASS", "", 0, 0, 1, 1, 0});
    // A control of an unregistered class fails the whole dialog with -1, and no window is left
    // behind.
    EXPECT_EQ(DialogBoxIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0), -1);
    EXPECT_TRUE(automation_.TopLevelWindows().empty());
}

struct KeyCase {
    const char* name;
    WPARAM key;
    bool withCancel;
    bool cancelDisabled;
    // Field 105 when 0.
    int focusId;  // 0: the edit field
    std::vector<std::string> expected;
};

class DialogKeyTest : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, EnterAndEscape) {
    const KeyCase& c = GetParam();
    const HWND dialog = CreateDialogIndirectParam(
        module_, OkCancelTemplate(c.withCancel, c.cancelDisabled), HWND{}, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    // The focus decides which button Enter presses.
    SetFocus(GetDlgItem(dialog, c.focusId ? c.focusId : 105));
    automation_.Key(dialog, c.key);
    automation_.Pump();
    // Each case lists the commands the key should produce; an empty list means none.
    EXPECT_EQ(g_commands, c.expected);
    EXPECT_EQ(automation_.ControlText(dialog, 105), "C:\\PROGRAMM")
        << "no key typed into the field";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeyTest,
    ::testing::Values(
        KeyCase{"EnterPressesTheDefaultButton", VK_RETURN, true, false, 0, {"1/0"}},
        KeyCase{"EnterPressesTheFocusedButton", VK_RETURN, true, false, 3, {"3/0"}},
        KeyCase{"EscapeSendsCancel", VK_ESCAPE, true, false, 0, {"2/0"}},
        KeyCase{"EscapeSendsCommandTwoWithoutCancelButton", VK_ESCAPE, false, false, 0, {"2/0"}},
        KeyCase{"EscapeIsBlockedByADisabledCancelButton", VK_ESCAPE, true, true, 0, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return p.param.name; });

class DefaultButtonTest : public DialogTest, public ::testing::WithParamInterface<int> {};

// The focused push button is the default one, drawn with the thick border (its second frame line
// one pixel in) and pressed by Enter; from the field, the dialog's default button is.
TEST_P(DefaultButtonTest, TheDefaultButtonFollowsTheFocus) {
    const int focusId = GetParam();
    // From the field (105) Enter goes to the template's default button, IDOK; from a push button
    // it goes to that button.
    const int expected = focusId == 105 ? IDOK : focusId;
    const HWND dialog = CreateDialog(module_, "TESTDLG", HWND{}, RecordingDialogProc);
    ShowWindow(dialog, SW_SHOW);
    SetFocus(GetDlgItem(dialog, 3));  // away from the dialog's default first
    SetFocus(GetDlgItem(dialog, focusId));
    for (const int id : {1, 2, 3}) {
        const HWND button = GetDlgItem(dialog, id);
        const bool isDefault = id == expected;
        // Only the button that should be the default reports DLGC_DEFPUSHBUTTON.
        EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
                  isDefault ? DLGC_DEFPUSHBUTTON : 0)
            << "button " << id;
        // The pixel at (3,1) has the frame colour only on the default button.
        EXPECT_EQ(automation_.Pixel(button, 3, 1) == GetSysColor(COLOR_WINDOWFRAME), isDefault)
            << "button " << id << " drawn as the default";
    }
    automation_.Key(dialog, VK_RETURN);
    automation_.Pump();
    EXPECT_EQ(g_commands, (std::vector<std::string>{std::to_string(expected) + "/0"}));
}

INSTANTIATE_TEST_SUITE_P(Focus, DefaultButtonTest, ::testing::Values(105, 1, 2, 3));

TEST_F(DialogTest, TabMovesBetweenTabStopsPassingDisabledOnes) {
    const HWND dialog = CreateDialog(module_, "TESTDLG", HWND{}, RecordingDialogProc);
    ShowWindow(dialog, SW_SHOW);
    // Showing the dialog puts the focus on its first tab stop, field 105.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 105)) << "the first tab stop has the focus";
    // With OK disabled, Tab goes from 105 straight to 2.
    EnableWindow(GetDlgItem(dialog, 1), FALSE);
    automation_.Key(dialog, VK_TAB);
    automation_.Pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 2));
    automation_.Key(dialog, VK_TAB);
    // Two more Tabs: 2 to 3, then round to 105.
    automation_.Key(dialog, VK_TAB);
    automation_.Pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 105)) << "round to the first again";
    // Shift+Tab from 105 goes back round to 3.
    automation_.Key(dialog, VK_TAB, true);
    automation_.Pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 3)) << "Shift+Tab goes backwards";
    // A negative GetKeyState would mean Tab is still held down.
    EXPECT_GE(GetKeyState(VK_TAB), 0) << "no key stays down";
}

BOOL PumpingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_INITDIALOG:
            // A 500 ms timer, so three ticks take at least 1500 ms.
            SetTimer(dialog, 1, 500, nullptr);
            return TRUE;
        case WM_TIMER:
            ++g_ticks;
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                // A long operation that lets the other handlers run between its steps.
                MSG msg;
                // The inner loop drains the queue; the outer loop repeats until the third tick.
                while (g_ticks < 3)
                    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
                        TranslateMessage(&msg);
                        DispatchMessage(&msg);
                    }
                // The time is recorded, though the test checks only the count of entries.
                g_commands.push_back("done at " + std::to_string(GetTickCount()));
            }
            return TRUE;
    }
    return FALSE;
}

TEST_F(DialogTest, ModelessDialogPumpingInItsHandlerSeesTheTimer) {
    DialogTemplate t = OkCancelTemplate();
    t.style |= WS_VISIBLE;
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, PumpingDialogProc, 0);
    ASSERT_TRUE(IsWindowVisible(dialog));
    // Press reports whether the button could be pressed.
    EXPECT_TRUE(automation_.Press(dialog, IDOK));
    automation_.Pump();
    EXPECT_EQ(g_ticks, 3);
    ASSERT_EQ(g_commands.size(), 1u);
    // Three 500 ms ticks mean at least 1500 ms have passed.
    EXPECT_GE(GetTickCount(), 1500u);
    automation_.AdvanceClock(1000);
    // One more second gives two more ticks: 3 becomes 5.
    EXPECT_EQ(g_ticks, 5);
}

TEST_F(DialogTest, ListBoxWithMultipleSelection) {
    DialogTemplate t = OkCancelTemplate();
    t.items.push_back({100, "LISTBOX", "", 10, 30, 100, 24,
                       LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER});
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    const HWND list = GetDlgItem(dialog, 100);
    for (const char* s : {"CONFIG.SYS", "AUTOEXEC.BAT", "WIN.INI", "SYSTEM.INI", "APP.INI"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 5);
    // With LBS_MULTIPLESEL each click toggles its item: 1, 4, 3, then 1 again, which leaves 3 and
    // 4 selected.
    ASSERT_TRUE(automation_.ClickListItem(list, 1));
    ASSERT_TRUE(automation_.ClickListItem(list, 4));
    ASSERT_TRUE(automation_.ClickListItem(list, 3));
    ASSERT_TRUE(automation_.ClickListItem(list, 1));
    automation_.Pump();
    EXPECT_EQ(automation_.ListSelection(list), (std::vector<int>{3, 4}));
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 2);
    // One LBN_SELCHANGE (code 1) per click, four in all.
    EXPECT_EQ(std::count(g_commands.begin(), g_commands.end(), "100/1"), 4) << "LBN_SELCHANGE";
    // An index of -1 (0xFFFF) in LOWORD of lParam applies the selection to every item, so all 5
    // are selected.
    SendMessage(list, LB_SETSEL, TRUE, MAKELPARAM(static_cast<WORD>(-1), 0));
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 5);
    char text[20];
    // Returns the length, 7 for "WIN.INI"; index 5 is past the last item and gives LB_ERR.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text)), 7);
    EXPECT_STREQ(text, "WIN.INI");
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), LB_ERR);
}

TEST_F(DialogTest, ExtendedSelectionTakesShiftAndCtrlWithTheClick) {
    DialogTemplate t = OkCancelTemplate();
    t.items.push_back({100, "LISTBOX", "", 10, 30, 100, 48, LBS_EXTENDEDSEL | WS_BORDER});
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    const HWND list = GetDlgItem(dialog, 100);
    for (const char* s : {"A", "B", "C", "D", "E"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    const int itemHeight = 16;  // one line of the System font
    const auto click = [&](int index, WPARAM keys) {
        // The middle of the item: index 3 gives y = 3 * 16 + 8 = 56.
        const int y = index * itemHeight + itemHeight / 2;
        // 0x0001 marks the left button down; shift and ctrl below are the matching key bits.
        PostMessage(list, WM_LBUTTONDOWN, 0x0001 | keys, MAKELPARAM(5, static_cast<WORD>(y)));
        PostMessage(list, WM_LBUTTONUP, keys, MAKELPARAM(5, static_cast<WORD>(y)));
        automation_.Pump();
        return automation_.ListSelection(list);
    };
    constexpr WPARAM shift = 0x0004, ctrl = 0x0008;
    EXPECT_EQ(click(1, 0), (std::vector<int>{1}));
    // Shift extends from the anchor set by the first click, item 1, to item 3.
    EXPECT_EQ(click(3, shift), (std::vector<int>{1, 2, 3})) << "the range from the anchor";
    // Ctrl toggles item 2 alone and keeps the rest.
    EXPECT_EQ(click(2, ctrl), (std::vector<int>{1, 3})) << "Ctrl toggles one";
    // A plain click selects only its item and moves the anchor there.
    EXPECT_EQ(click(4, 0), (std::vector<int>{4})) << "alone, only that one";
}

TEST_F(DialogTest, AButtonReleasedAwayFromItIsNotPressed) {
    const HWND dialog = CreateDialog(module_, "TESTDLG", HWND{}, RecordingDialogProc);
    ShowWindow(dialog, SW_SHOW);
    const HWND help = GetDlgItem(dialog, 3);
    PostMessage(help, WM_LBUTTONDOWN, 0x0001, MAKELPARAM(5, 5));
    // Released at x = -20, left of the button, so no command is sent.
    PostMessage(help, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-20), 5));
    automation_.Pump();
    EXPECT_TRUE(g_commands.empty());
    PostMessage(help, WM_LBUTTONDOWN, 0x0001, MAKELPARAM(5, 5));
    // Released inside at (6,6): the click counts.
    PostMessage(help, WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
    automation_.Pump();
    EXPECT_EQ(g_commands, (std::vector<std::string>{"3/0"}));
}

TEST_F(DialogTest, SingleSelectionListBoxSortsAndRefusesSetSel) {
    DialogTemplate t = OkCancelTemplate();
    t.items.push_back({100, "LISTBOX", "", 10, 30, 100, 40, LBS_SORT | WS_BORDER});
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
    const HWND list = GetDlgItem(dialog, 100);
    for (const char* s : {"b", "C", "a"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Sorted without regard to case: "a", "b", "C".
    EXPECT_EQ(automation_.ListItems(list), (std::vector<std::string>{"a", "b", "C"}));
    // LB_SETSEL is refused by a single-selection list box; LB_SETCURSEL selects instead.
    EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    SendMessage(list, LB_SETHORIZONTALEXTENT, 2000, 0);
    EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), 2000);
}

TEST_F(DialogTest, MultiLineEditScrollsAndReportsIt) {
    DialogTemplate t = OkCancelTemplate();
    // 10 lines of 16 pixels are visible.
    t.items.push_back({101, "EDIT", "", 10, 30, 150, 80,
                       ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL});
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    const HWND edit = GetDlgItem(dialog, 101);
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "Zeile " + std::to_string(i) + std::string(700, 'x') + "\r\n";
    ASSERT_GT(text.size(), 65536u);
    SetWindowText(edit, text.c_str());
    EXPECT_EQ(static_cast<std::size_t>(GetWindowTextLength(edit)), text.size());
    // 100 lines ending in CRLF plus the empty line after the last one.
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 101);
    g_commands.clear();

    EXPECT_TRUE(SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(5, 0)));
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 5);
    // 1538 is EN_VSCROLL, sent once per scroll that moves the view.
    EXPECT_EQ(g_commands, (std::vector<std::string>{"101/1538"})) << "EN_VSCROLL";
    SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(static_cast<WORD>(-3), 0));
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(1000, 0));
    RECT client;
    GetClientRect(edit, &client);
    // A scroll far past the end stops with the last line at the bottom: with 10 lines visible the
    // first visible line is 91.
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 101 - client.bottom / 16)
        << "stops at the last page";
    g_commands.clear();
    SendMessage(edit, EM_LINESCROLL, 0, MAKELPARAM(1, 0));
    // Already at the last page, so the view does not move and nothing is sent.
    EXPECT_TRUE(g_commands.empty()) << "no scroll, no notification";

    automation_.Scroll(edit, true, SB_TOP);
    automation_.Scroll(edit, true, SB_LINEDOWN);
    automation_.Pump();
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    EXPECT_EQ(g_commands, (std::vector<std::string>{"101/1538", "101/1538"}));
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), static_cast<LRESULT>(text.find('\n') + 1));
}

TEST_F(DialogTest, TheFontATemplateNamesSetsItsUnitsAndItsControlsFont) {
    struct Case {
        const char* font;
        int points, baseX, baseY;
    };
    for (const Case& c :
         {Case{"Helv", 8, 6, 13}, Case{"Courier", 10, 8, 13}, Case{"System", 9, 8, 16}}) {
        SCOPED_TRACE(c.font);
        DialogTemplate t = OkCancelTemplate();
        t.style |= DS_SETFONT;
        t.fontName = c.font;
        t.pointSize = c.points;
        const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
        ASSERT_FALSE(IsNull(dialog));
        RECT client;
        GetClientRect(dialog, &client);
        // Helv, for example: 200 * 6 / 4 = 300 pixels wide and 80 * 13 / 8 = 130 high.
        EXPECT_EQ(client.right, 200 * c.baseX / 4);
        EXPECT_EQ(client.bottom, 80 * c.baseY / 8);
        RECT button;
        GetWindowRect(GetDlgItem(dialog, 1), &button);
        EXPECT_EQ(button.right - button.left, 40 * c.baseX / 4);
        EXPECT_EQ(button.bottom - button.top, 14 * c.baseY / 8);
        RECT units{0, 0, 4, 8};
        // Four by eight dialog units map to exactly one set of base units.
        MapDialogRect(dialog, &units);
        EXPECT_EQ(units.right, c.baseX);
        EXPECT_EQ(units.bottom, c.baseY);
        const auto font = HandleFromWord<HFONT>(
            static_cast<WORD>(SendDlgItemMessage(dialog, 1, WM_GETFONT, 0, 0)));
        // The controls get the font the template names, and the dialog answers WM_GETFONT with the
        // same handle.
        EXPECT_EQ(gdi::FaceOf(font).name, c.font);
        EXPECT_EQ(HandleFromWord<HFONT>(static_cast<WORD>(SendMessage(dialog, WM_GETFONT, 0, 0))),
                  font);
        DestroyWindow(dialog);
        // After the dialog is destroyed the handle resolves to the system face, so the font went
        // with the window.
        EXPECT_EQ(&gdi::FaceOf(font), &gdi::kSystemFace) << "the dialog's font goes with it";
    }
}

TEST_F(DialogTest, ReadOnlyAndOemConvertingEdits) {
    DialogTemplate t = OkCancelTemplate();
    t.items.push_back({106, "EDIT", "fest", 10, 30, 100, 12, ES_READONLY | WS_TABSTOP});
    // Field 105 converts what is typed through the OEM character set.
    t.items[0].style |= ES_OEMCONVERT;
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    // The read-only field refuses typing and keeps "fest".
    automation_.Type(GetDlgItem(dialog, 106), "abc");
    // "\xBD" (one half) exists in the OEM set, "\xA4" (currency sign) does not.
    SendDlgItemMessage(dialog, 105, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    automation_.Type(GetDlgItem(dialog, 105), "\xBD\xE4");
    automation_.Pump();
    EXPECT_EQ(automation_.ControlText(dialog, 106), "fest");
    EXPECT_EQ(automation_.ControlText(dialog, 105), "\xBD\xE4");
}

TEST_F(DialogTest, CheckBoxesAndRadioButtons) {
    DialogTemplate t = OkCancelTemplate();
    t.items.push_back({102, "BUTTON", "&Anzeigen", 10, 30, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP});
    t.items.push_back({103, "BUTTON", "&Keine", 10, 40, 80, 10, BS_AUTORADIOBUTTON});
    t.items.push_back({104, "BUTTON", "Option", 10, 50, 80, 10, BS_AUTOCHECKBOX | WS_GROUP});
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    // Checks 102 and clears the others from 102 to 103.
    CheckRadioButton(dialog, 102, 103, 102);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), 1u);
    // An automatic radio button takes the check from its group; an automatic check box toggles.
    automation_.Press(dialog, 103);
    automation_.Press(dialog, 104);
    automation_.Pump();
    EXPECT_FALSE(automation_.IsChecked(dialog, 102));
    EXPECT_TRUE(automation_.IsChecked(dialog, 103));
    EXPECT_TRUE(automation_.IsChecked(dialog, 104));
    // Each press reports the button's id with notification 0.
    EXPECT_EQ(g_commands, (std::vector<std::string>{"103/0", "104/0"}));
    EnableWindow(GetDlgItem(dialog, 104), FALSE);
    // Press reports false for a disabled button and sends nothing.
    EXPECT_FALSE(automation_.Press(dialog, 104)) << "a disabled button cannot be pressed";
}

TEST_F(DialogTest, UnderlinedLettersAndArrowsReachTheirControls) {
    DialogTemplate t = OkCancelTemplate();
    t.items.push_back({102, "BUTTON", "&Anzeigen", 10, 30, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP});
    t.items.push_back({103, "BUTTON", "&Keine", 10, 40, 80, 10, BS_AUTORADIOBUTTON});
    t.items.push_back({106, "STATIC", "Ver&zeichnis:", 10, 60, 50, 10, WS_GROUP});
    t.items.push_back({107, "EDIT", "", 60, 60, 80, 12, WS_BORDER | WS_TABSTOP});
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
    ShowWindow(dialog, SW_SHOW);
    const auto post = [&](UINT message, char c) {
        // Posted to whichever control has the focus, as a key would be.
        PostMessage(GetFocus(), message, static_cast<WPARAM>(c), 1);
        automation_.Pump();
    };
    // A letter alone, in a field that takes characters, is typed.
    automation_.Key(dialog, VK_END);
    // Field 105 has the focus as the first tab stop, so the plain letter is typed at the end.
    post(WM_CHAR, 'h');
    EXPECT_EQ(automation_.ControlText(dialog, 105), "C:\\PROGRAMMh");
    // With Alt it presses the button it underlines.
    post(WM_SYSCHAR, 'h');
    EXPECT_EQ(g_commands, (std::vector<std::string>{"3/0"}));
    // On a button the letter alone does it too: a radio button is clicked and takes the focus.
    post(WM_CHAR, 'k');
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 103));
    EXPECT_TRUE(automation_.IsChecked(dialog, 103));
    // The arrows walk round the group and select the radio button they reach.
    automation_.Key(dialog, VK_DOWN);
    automation_.Pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 102));
    EXPECT_TRUE(automation_.IsChecked(dialog, 102));
    EXPECT_FALSE(automation_.IsChecked(dialog, 103));
    automation_.Key(dialog, VK_UP);
    automation_.Pump();
    EXPECT_TRUE(automation_.IsChecked(dialog, 103));
    // A label's letter hands the focus to the field after it.
    post(WM_SYSCHAR, 'z');
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 107));
}

TEST_F(DialogTest, MessageBoxesAnswerWithTheButtonPressed) {
    // The handler is matched against the box's text.
    automation_.OnMessageBox("beenden", [&](HWND box) { automation_.Press(box, IDNO); });
    EXPECT_EQ(MessageBox(HWND{}, "Wollen Sie beenden?", "Installation", MB_YESNO | MB_ICONQUESTION),
              IDNO);
    const std::vector<std::string>& lines = automation_.Log().Lines();
    EXPECT_NE(
        std::find(
            lines.begin(), lines.end(),
            R"({"event":"message","caption":"Installation","text":"Wollen Sie beenden?","buttons":"YESNO"})"),
        lines.end());

    automation_.OnMessageBox("Fehler", [&](HWND box) { automation_.Key(box, VK_ESCAPE); });
    // Escape in a box with only OK gives IDOK; with OK and Cancel it gives IDCANCEL.
    EXPECT_EQ(MessageBox(HWND{}, "Fehler", nullptr, MB_OK), IDOK) << "Escape in an OK box";
    EXPECT_EQ(MessageBox(HWND{}, "Fehler!", nullptr, MB_OKCANCEL), IDCANCEL);
}

struct BoxLabelCase {
    UINT type;
    bool german;
    std::vector<std::string> labels;
};

class MessageBoxLabelTest : public DialogTest,
                            public ::testing::WithParamInterface<BoxLabelCase> {};

// The buttons' labels are the system's, in the language the program set for them.
TEST_P(MessageBoxLabelTest, TheButtonsSpeakTheLanguage) {
    const BoxLabelCase& c = GetParam();
    platform::SetGermanMessageBoxes(c.german);
    std::vector<std::string> labels;
    automation_.OnMessageBox("Frage", [&](HWND box) {
        int first = 0;
        for (HWND b = GetWindow(box, GW_CHILD); !IsNull(b); b = GetWindow(b, GW_HWNDNEXT))
            if (GetDlgCtrlID(b) < 0xFFFE) {
                labels.push_back(automation_.Text(b));
                if (!first) first = GetDlgCtrlID(b);
            }
        // Pressing the first button ends the box.
        automation_.Press(box, first);
    });
    MessageBox(HWND{}, "Frage", "Installation", c.type);
    EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxLabelTest,
    ::testing::Values(BoxLabelCase{MB_YESNOCANCEL, true, {"&Ja", "&Nein", "Abbrechen"}},
                      BoxLabelCase{MB_OKCANCEL, true, {"OK", "Abbrechen"}},
                      BoxLabelCase{
                          MB_ABORTRETRYIGNORE, true, {"&Abbrechen", "&Wiederholen", "&Ignorieren"}},
                      BoxLabelCase{MB_RETRYCANCEL, true, {"&Wiederholen", "Abbrechen"}},
                      BoxLabelCase{MB_YESNOCANCEL, false, {"&Yes", "&No", "Cancel"}},
                      BoxLabelCase{MB_OK, false, {"OK"}}));

TEST_F(DialogTest, MenuItemsSendCommands) {
    const HWND dialog = CreateDialog(module_, "TESTDLG", HWND{}, RecordingDialogProc);
    ShowWindow(dialog, SW_SHOW);
    RECT before, after;
    GetClientRect(dialog, &before);
    const HMENU bar = CreateMenu();
    const HMENU popup = CreatePopupMenu();
    for (UINT n = 0; n < 3; ++n)
        AppendMenu(popup, MF_STRING, 2222 + n, ("Datei " + std::to_string(n)).c_str());
    // For MF_POPUP the handle's word is passed where an id would go.
    AppendMenu(bar, MF_POPUP, HandleWord(popup), "&Anzeigen");
    SetMenu(dialog, bar);
    DrawMenuBar(dialog);
    GetClientRect(dialog, &after);
    // A menu bar takes SM_CYMENU pixels from the client height.
    EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(GetMenu(dialog), bar);
    ASSERT_EQ(GetMenuItemCount(GetSubMenu(bar, 0)), 3);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 2), 2224u);
    EXPECT_TRUE(automation_.ChooseMenuItem(dialog, 2223));
    // An id that is in no menu cannot be chosen.
    EXPECT_FALSE(automation_.ChooseMenuItem(dialog, 1111));
    automation_.Pump();
    EXPECT_EQ(g_commands, (std::vector<std::string>{"2223/0"}));
}

LRESULT BarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_USER:
            // wParam is a percentage, stored in window word 0 and drawn at the next paint.
            SetWindowWord(hwnd, 0, wParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            RECT r;
            GetClientRect(hwnd, &r);
            const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
            const HBRUSH old = SelectObject(dc, brush);
            // The fill covers that share of the client width: 50 % of 200 gives 100 pixels,
            // columns 0 to 99.
            PatBlt(dc, 0, 0, GetWindowWord(hwnd, 0) * r.right / 100, r.bottom, PATCOPY);
            SelectObject(dc, old);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CREATE:
            // The control asks its parent for the dialog's font as it is created.
            SetWindowWord(hwnd, 2,
                          static_cast<WORD>(SendMessage(GetParent(hwnd), WM_GETFONT, 0, 0)));
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(DialogTest, TemplateNamingARegisteredGlobalClassDrawsIntoTheDialog) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    wc.lpfnWndProc = BarProc;
    wc.cbWndExtra = 4;
    wc.hInstance = AddModule("BARLIB", "BARLIB.DLL", {});
    wc.hbrBackground = HandleFromWord<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TEST_BAR";
    // Static, so repeated runs of this test in one process register only once; classes stay across
    // ResetTask.
    static const ATOM atom = RegisterClass(&wc);
    ASSERT_NE(atom, 0);
    DialogTemplate t = OkCancelTemplate();
    t.style |= WS_VISIBLE | DS_SETFONT;
    t.items.push_back({106, "TEST_BAR", "ignored", 6, 60, 100, 12, 0});
    const HWND dialog = CreateDialogIndirectParam(module_, t, HWND{}, RecordingDialogProc, 0);
    const HWND bar = GetDlgItem(dialog, 106);
    ASSERT_FALSE(IsNull(bar));
    EXPECT_NE(GetWindowWord(bar, 2), 0) << "a dialog with DS_SETFONT answers WM_GETFONT";
    RECT r;
    GetClientRect(bar, &r);
    // 100 by 12 dialog units at base units 8 and 16 give 200 by 24, as for System above.
    EXPECT_EQ(r, (RECT{0, 0, 200, 24}));
    SendMessage(bar, WM_USER, 50, 0);
    EXPECT_EQ(automation_.Pixel(bar, 0, 0), RGB(0, 0, 128));
    EXPECT_EQ(automation_.Pixel(bar, 99, 23), RGB(0, 0, 128));
    // Column 100 is just past the filled half and shows the class background.
    EXPECT_EQ(automation_.Pixel(bar, 100, 0), GetSysColor(COLOR_WINDOW));
    const auto png = std::filesystem::path(KIT_BINARY_DIR) / "dialog_test_bar.png";
    std::filesystem::remove(png);
    EXPECT_TRUE(automation_.SaveSnapshot(bar, png));
    EXPECT_TRUE(std::filesystem::exists(png));
}

BOOL QuittingDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    // Sending WM_DESTROY by hand during setup makes the procedure post the quit before the modal
    // loop starts.
    if (message == WM_INITDIALOG) SendMessage(dialog, WM_DESTROY, 0, 0);
    if (message == WM_DESTROY) PostQuitMessage(0);
    return FALSE;
}

TEST_F(DialogTest, QuitMessageEndsAModalLoopAndStaysForTheOuterOne) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = module_;
    wc.lpszClassName = "QUITDLG";
    RegisterClass(&wc);
    DialogTemplate t;
    t.name = "QUITDLG";
    t.className = "QUITDLG";
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 89;
    t.cy = 19;
    t.items.push_back({-1, "STATIC", "Creating groupfiles !", 0, 4, 89, 8, SS_CENTER});
    // The quit ends the modal dialog with -1.
    EXPECT_EQ(DialogBoxIndirectParam(module_, t, HWND{}, QuittingDialogProc, 0), -1);
    MSG msg;
    // The quit is kept in the queue for the outer loop, whose GetMessage returns false with
    // WM_QUIT.
    EXPECT_FALSE(GetMessage(&msg, HWND{}, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
}

}  // namespace
