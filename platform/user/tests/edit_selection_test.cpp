// Selecting text in edit fields as on Windows: Shift with the caret keys, Ctrl+Home/Ctrl+End in
// multi-line fields, the mouse (drag, Shift+click, double click), Tab into a field; typing
// replaces the selection.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/frontend/automation.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/window.h"

namespace {

// Control ids of the two edit fields in SelectionTemplate; the Ok button uses id 1, which the Tab
// test passes to Edit to find the first tab stop.
constexpr int kField = 105;
constexpr int kNotes = 106;  // multi-line

// Returning TRUE for WM_INITDIALOG lets the dialog put the focus on its first tab stop, the Ok
// button, which TabIntoAFieldSelectsItsWholeText expects; every other message gets FALSE and so
// gets default handling.
BOOL QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Item order sets the tab order: Ok comes first, so one Tab from it lands on kField and not on the
// multi-line kNotes.
DialogTemplate SelectionTemplate() {
    DialogTemplate t;
    t.name = "SELDLG";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 220;
    t.cy = 120;
    t.caption = "Auswahl";
    t.items.push_back({1, "BUTTON", "Ok", 170, 10, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP});
    t.items.push_back(
        {kField, "EDIT", "", 10, 10, 150, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL});
    t.items.push_back({kNotes, "EDIT", "", 10, 30, 150, 80,
                       WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL});
    return t;
}

// EM_GETSEL called with both parameters 0 gives its answer in the return value, start in the low
// word and end in the high word.
std::pair<int, int> Selection(HWND edit) {
    const auto sel = static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0));
    return {LOWORD(sel), HIWORD(sel)};
}

class EditSelectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        module_ = AddModule("SELTEST", "C:\\SELTEST.EXE", {});
        dialog_ =
            CreateDialogIndirectParam(module_, SelectionTemplate(), HWND{}, QuietDialogProc, 0);
        ShowWindow(dialog_, SW_SHOW);
    }
    HWND Edit(int id) const { return GetDlgItem(dialog_, id); }
    // Posts keys held down with Shift and/or Ctrl, as the keyboard gives them.
    void Keys(HWND edit, const std::vector<WPARAM>& keys, bool shift, bool ctrl) {
        // Key-up lParam with the previous-state and transition bits set and a repeat count of 1;
        // key-downs pass only the repeat count 1.
        const auto up = static_cast<LPARAM>(0xC0000001u);
        // Shift and Ctrl go down before the keys and come up after them in reverse order, so every
        // key in between sees them held; one Pump at the end handles all posted messages in the
        // order they were posted.
        if (shift) PostMessage(edit, WM_KEYDOWN, VK_SHIFT, 1);
        if (ctrl) PostMessage(edit, WM_KEYDOWN, VK_CONTROL, 1);
        for (const WPARAM key : keys) {
            PostMessage(edit, WM_KEYDOWN, key, 1);
            PostMessage(edit, WM_KEYUP, key, up);
        }
        if (ctrl) PostMessage(edit, WM_KEYUP, VK_CONTROL, up);
        if (shift) PostMessage(edit, WM_KEYUP, VK_SHIFT, up);
        automation_.Pump();
    }
    // The coordinates are packed x low, y high; keys is the MK_ flag set carried in wParam.
    void Mouse(HWND edit, UINT message, int x, int y, WPARAM keys = 0) {
        PostMessage(edit, message, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
        automation_.Pump();
    }

    frontend::Automation automation_;
    HINSTANCE module_{};
    HWND dialog_{};
};

// start and end are given to EM_SETSEL, and wantStart and wantEnd are compared with what EM_GETSEL
// gives back. For example, Shift+Home from a caret at 16 expects (0, 16), with the lower position
// first even though the caret ends at 0.
struct KeyCase {
    const char* name;
    bool multiline;
    const char* text;
    int start, end;  // the selection before (EM_SETSEL)
    std::vector<WPARAM> keys;
    bool shift, ctrl;
    int wantStart, wantEnd;
};

class EditKeySelectionTest : public EditSelectionTest,
                             public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeySelectionTest, KeysMoveTheCaretAndTheSelection) {
    const KeyCase& c = GetParam();
    const HWND edit = Edit(c.multiline ? kNotes : kField);
    SetFocus(edit);
    SetWindowText(edit, c.text);
    // The selection is packed into lParam, start in the low word and end in the high word, the
    // same layout Selection reads back.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(c.start, c.end));
    Keys(edit, c.keys, c.shift, c.ctrl);
    EXPECT_EQ(Selection(edit), std::make_pair(c.wantStart, c.wantEnd));
}

// "C:\PROGRAMM\DEMO" has 16 characters; the lines of the multi-line text start at 0, 6 and 10,
// and it has 14 in all.
constexpr const char* kPath = "C:\\PROGRAMM\\DEMO";
constexpr const char* kLines = "eins\r\nzw\r\ndrei";

// Worked traces on kLines: End from 0 stops at 4, before the CRLF. Ctrl+Shift+End from 7 selects
// (7, 14). Shift+Down from column 1 of the first line moves to column 1 of the line that starts at
// 6, so the selection is (1, 7). Plain Left or Right collapses a 3..8 selection to the end in that
// direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeySelectionTest,
    ::testing::Values(
        KeyCase{"ShiftHomeSelectsToTheStart", false, kPath, 16, 16, {VK_HOME}, true, false, 0, 16},
        KeyCase{"ShiftEndSelectsToTheEnd", false, kPath, 3, 3, {VK_END}, true, false, 3, 16},
        KeyCase{"ShiftLeftTwiceSelectsTwo",
                false,
                kPath,
                16,
                16,
                {VK_LEFT, VK_LEFT},
                true,
                false,
                14,
                16},
        KeyCase{"ShiftRightThreeTimesSelectsThree",
                false,
                kPath,
                2,
                2,
                {VK_RIGHT, VK_RIGHT, VK_RIGHT},
                true,
                false,
                2,
                5},
        KeyCase{
            "LeftGivesUpTheSelectionAtItsStart", false, kPath, 3, 8, {VK_LEFT}, false, false, 3, 3},
        KeyCase{
            "RightGivesUpTheSelectionAtItsEnd", false, kPath, 3, 8, {VK_RIGHT}, false, false, 8, 8},
        KeyCase{"EndGivesUpTheSelection", false, kPath, 0, 16, {VK_END}, false, false, 16, 16},
        KeyCase{"CtrlEndGoesToTheEndOfTheText", true, kLines, 0, 0, {VK_END}, false, true, 14, 14},
        KeyCase{
            "CtrlHomeGoesToTheStartOfTheText", true, kLines, 12, 12, {VK_HOME}, false, true, 0, 0},
        KeyCase{"EndAloneStaysOnTheLine", true, kLines, 0, 0, {VK_END}, false, false, 4, 4},
        KeyCase{"CtrlShiftEndSelectsToTheEnd", true, kLines, 7, 7, {VK_END}, true, true, 7, 14},
        KeyCase{"ShiftDownSelectsALine", true, kLines, 1, 1, {VK_DOWN}, true, false, 1, 7}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return p.param.name; });

TEST_F(EditSelectionTest, TypingReplacesTheSelection) {
    const HWND edit = Edit(kField);
    SetFocus(edit);
    SetWindowText(edit, kPath);
    // Positions 3 to 11 cover "PROGRAMM". Typing "APPS" over them gives "C:\APPS\DEMO" and leaves
    // the caret after the insert, at 3 + 4 = 7.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(3, 11));
    automation_.Type(edit, "APPS");
    automation_.Pump();
    EXPECT_EQ(automation_.ControlText(dialog_, kField), "C:\\APPS\\DEMO");
    EXPECT_EQ(Selection(edit), std::make_pair(7, 7));
}

// keysOfLast holds extra MK_ flags ORed into the last event only, such as MK_SHIFT for a
// Shift+click.
struct MouseCase {
    const char* name;
    std::vector<std::pair<UINT, int>> events;  // message and x (y is the first line's middle)
    WPARAM keysOfLast;
    int wantStart, wantEnd;
};

class EditMouseSelectionTest : public EditSelectionTest,
                               public ::testing::WithParamInterface<MouseCase> {};

// x 1 is before the first character, x 1000 past the last.
TEST_P(EditMouseSelectionTest, TheMouseSelects) {
    const MouseCase& c = GetParam();
    const HWND edit = Edit(kField);
    SetWindowText(edit, "C:\\APPS QWIKPAD");
    // Every message except WM_LBUTTONUP carries MK_LBUTTON in wParam, and every event uses y 5.
    for (std::size_t i = 0; i < c.events.size(); ++i) {
        const auto [message, x] = c.events[i];
        WPARAM keys = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        if (i + 1 == c.events.size()) keys |= c.keysOfLast;
        Mouse(edit, message, x, 5, keys);
    }
    // This test never calls SetFocus, so the focus has to come from the mouse events themselves.
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Selection(edit), std::make_pair(c.wantStart, c.wantEnd));
}

// The text "C:\APPS QWIKPAD" has 15 characters. A click at x 1000 puts the caret at 15. A double
// click at x 3 selects "C:\APPS" as (0, 7) without the space, and one at x 1000 selects "QWIKPAD"
// as (8, 15).
INSTANTIATE_TEST_SUITE_P(
    Cases, EditMouseSelectionTest,
    ::testing::Values(
        MouseCase{"AClickPutsTheCaret", {{WM_LBUTTONDOWN, 1000}, {WM_LBUTTONUP, 1000}}, 0, 15, 15},
        MouseCase{"ADragSelects",
                  {{WM_LBUTTONDOWN, 1000}, {WM_MOUSEMOVE, 1}, {WM_LBUTTONUP, 1}},
                  0,
                  0,
                  15},
        MouseCase{"AMoveAfterTheReleaseSelectsNothing",
                  {{WM_LBUTTONDOWN, 1}, {WM_LBUTTONUP, 1}, {WM_MOUSEMOVE, 1000}},
                  0,
                  0,
                  0},
        MouseCase{"ShiftClickExtends",
                  {{WM_LBUTTONDOWN, 1}, {WM_LBUTTONUP, 1}, {WM_LBUTTONDOWN, 1000}},
                  MK_SHIFT,
                  0,
                  15},
        MouseCase{"ADoubleClickSelectsTheWord",
                  {{WM_LBUTTONDOWN, 3}, {WM_LBUTTONUP, 3}, {WM_LBUTTONDBLCLK, 3}},
                  0,
                  0,
                  7},
        MouseCase{"ADoubleClickOnTheLastWord",
                  {{WM_LBUTTONDOWN, 1000}, {WM_LBUTTONUP, 1000}, {WM_LBUTTONDBLCLK, 1000}},
                  0,
                  8,
                  15}),
    [](const ::testing::TestParamInfo<MouseCase>& p) { return p.param.name; });

// The first expectation relies on QuietDialogProc's TRUE. One Tab moves the focus to kField and
// must select all 16 characters, so text typed at the dialog replaces the whole path.
TEST_F(EditSelectionTest, TabIntoAFieldSelectsItsWholeText) {
    EXPECT_EQ(GetFocus(), Edit(1)) << "the first tab stop";
    SetWindowText(Edit(kField), kPath);
    automation_.Key(dialog_, VK_TAB);
    automation_.Pump();
    ASSERT_EQ(GetFocus(), Edit(kField));
    EXPECT_EQ(Selection(Edit(kField)), std::make_pair(0, 16));
    automation_.Type(dialog_, "D:\\NEU");
    automation_.Pump();
    EXPECT_EQ(automation_.ControlText(dialog_, kField), "D:\\NEU") << "typing replaced it";
}

}  // namespace
