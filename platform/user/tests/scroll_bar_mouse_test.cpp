// The mouse on a scroll bar: the arrows scroll a line, the track a page, the thumb follows a drag;
// the parts lie where the frame draws them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/automation.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/scroll_bar_geometry.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

namespace {

using platform::ScrollBarPart;
using platform::ScrollBarPlace;

constexpr int kEdit = 101;
constexpr int kLines = 100;
constexpr int kLineHeight = 16;  // the System font's

BOOL QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

class ScrollBarMouseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        module_ = AddModule("SBTEST", "C:\\SBTEST.EXE", {});
        DialogTemplate t;
        t.name = "SBDLG";
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        t.cx = 200;
        t.cy = 120;
        t.caption = "Rollen";
        t.items.push_back({kEdit, "EDIT", "", 10, 10, 150, 80,
                           WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL});
        dialog_ = CreateDialogIndirectParam(module_, t, HWND{}, QuietDialogProc, 0);
        ShowWindow(dialog_, SW_SHOW);
        edit_ = GetDlgItem(dialog_, kEdit);
        std::string text;
        for (int i = 0; i < kLines; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
        SetWindowText(edit_, text.c_str());
        RECT client;
        GetClientRect(edit_, &client);
        page_ = client.bottom / kLineHeight;
        last_ = kLines + 1 - page_;
    }

    int FirstLine() const {
        return static_cast<int>(SendMessage(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    ScrollBarPlace Place() const { return platform::ScrollBarPlaceOf(edit_, SB_VERT); }
    // A point of the bar (in the edit's window coordinates) on the screen.
    LPARAM OnScreen(POINT inWindow) const {
        const RECT r = platform::WindowRectOnScreen(edit_);
        return MAKELPARAM(static_cast<WORD>(r.left + inWindow.x),
                          static_cast<WORD>(r.top + inWindow.y));
    }
    static POINT Middle(const RECT& r) {
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Button(UINT message, POINT inWindow) {
        PostMessage(edit_, message, HTVSCROLL, OnScreen(inWindow));
        automation_.Pump();
    }

    frontend::Automation automation_;
    HINSTANCE module_{};
    HWND dialog_{};
    HWND edit_{};
    int page_ = 0;
    int last_ = 0;
};

struct PressCase {
    const char* name;
    ScrollBarPart part;
    int lines;  // how far the view moves: in lines, or in pages when `pages`
    bool pages;
};

class ScrollBarPressTest : public ScrollBarMouseTest,
                           public ::testing::WithParamInterface<PressCase> {};

TEST_P(ScrollBarPressTest, APressOnAPartScrollsByIt) {
    const PressCase& c = GetParam();
    SendMessage(edit_, EM_LINESCROLL, 0, MAKELPARAM(40, 0));
    ASSERT_EQ(FirstLine(), 40);
    const ScrollBarPlace place = Place();
    ASSERT_FALSE(place.thumb.IsEmpty());
    const RECT& thumb = place.thumb;
    // Points of each part: the arrows' and the thumb's middles, the track just off the thumb.
    const POINT x{(place.rect.left + place.rect.right) / 2, 0};
    POINT at = Middle(thumb);
    if (c.part == ScrollBarPart::kLineUp) at = Middle(place.lineUp);
    if (c.part == ScrollBarPart::kLineDown) at = Middle(place.lineDown);
    if (c.part == ScrollBarPart::kPageUp) at = POINT{x.x, thumb.top - 2};
    if (c.part == ScrollBarPart::kPageDown) at = POINT{x.x, thumb.bottom + 2};
    EXPECT_EQ(platform::ScrollBarPartAt(place, at), c.part);
    Button(WM_NCLBUTTONDOWN, at);
    Button(WM_NCLBUTTONUP, at);
    EXPECT_EQ(FirstLine(), 40 + c.lines * (c.pages ? page_ : 1));
    EXPECT_EQ(GetScrollPos(edit_, SB_VERT), FirstLine()) << "the thumb shows where the view is";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ScrollBarPressTest,
    ::testing::Values(PressCase{"UpArrow", ScrollBarPart::kLineUp, -1, false},
                      PressCase{"DownArrow", ScrollBarPart::kLineDown, 1, false},
                      PressCase{"TrackAboveTheThumb", ScrollBarPart::kPageUp, -1, true},
                      PressCase{"TrackBelowTheThumb", ScrollBarPart::kPageDown, 1, true},
                      PressCase{"TheThumbWithoutMoving", ScrollBarPart::kThumb, 0, false}),
    [](const ::testing::TestParamInfo<PressCase>& p) { return p.param.name; });

TEST_F(ScrollBarMouseTest, DraggingTheThumbScrollsAsItGoes) {
    const ScrollBarPlace place = Place();
    const POINT grab = Middle(place.thumb);
    Button(WM_NCLBUTTONDOWN, grab);
    // Half way down the track: about the middle of the range.
    const int track = place.rect.Height() - 3 * place.rect.Width();
    Button(WM_NCMOUSEMOVE, POINT{grab.x, grab.y + track / 2});
    EXPECT_NEAR(FirstLine(), last_ / 2, 1) << "the view follows the thumb before the release";
    // Far below the bar: the end.
    Button(WM_NCMOUSEMOVE, POINT{grab.x, grab.y + 1000});
    EXPECT_EQ(FirstLine(), last_);
    Button(WM_NCLBUTTONUP, POINT{grab.x, grab.y + 1000});
    EXPECT_EQ(FirstLine(), last_);
    EXPECT_EQ(Place().thumb.bottom, place.lineDown.top) << "the thumb stands at the track's end";
    // A move after the release does nothing.
    Button(WM_NCMOUSEMOVE, grab);
    EXPECT_EQ(FirstLine(), last_);
}

// Held down, an arrow scrolls on after a pause, while the pointer stays on it; let go, it stops.
TEST_F(ScrollBarMouseTest, AnArrowHeldDownRepeats) {
    const POINT arrow = Middle(Place().lineDown);
    Button(WM_NCLBUTTONDOWN, arrow);
    EXPECT_EQ(FirstLine(), 1);
    automation_.AdvanceClock(300);
    EXPECT_EQ(FirstLine(), 1) << "not at once";
    automation_.AdvanceClock(700);
    const int held = FirstLine();
    EXPECT_GT(held, 5);
    // Off the arrow (on the track), the repeating pauses.
    Button(WM_NCMOUSEMOVE, Middle(Place().thumb));
    automation_.AdvanceClock(500);
    EXPECT_EQ(FirstLine(), held);
    Button(WM_NCLBUTTONUP, Middle(Place().thumb));
    automation_.AdvanceClock(1000);
    EXPECT_EQ(FirstLine(), held) << "let go, nothing more";
}

TEST_F(ScrollBarMouseTest, ThePartsLieInTheBarInOrder) {
    const ScrollBarPlace place = Place();
    EXPECT_EQ(place.lineUp.top, place.rect.top);
    EXPECT_EQ(place.lineDown.bottom, place.rect.bottom);
    EXPECT_EQ(place.thumb.top, place.lineUp.bottom) << "at the start of the range";
    EXPECT_EQ(platform::ScrollBarPartAt(place, POINT{place.rect.left - 1, place.rect.top + 1}),
              ScrollBarPart::kNone);
    EXPECT_EQ(platform::ScrollBarAt(edit_, Middle(place.lineDown)), SB_VERT);
    EXPECT_EQ(platform::ScrollBarAt(edit_, POINT{2, 2}), -1);
}

}  // namespace
