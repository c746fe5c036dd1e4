/*
 * Checks windows and window classes: class scope and case rules, the order of creation and
 * destruction, refused creation, extra window and class bytes, properties, text, visibility,
 * enabling, geometry, broadcast and focus. WindowTest resets the task before and after each test.
 * RecordingProc writes creation, destruction and WM_USER to g_events under the window's text, so a
 * test can compare the order of events by name. The Register helper fills a WNDCLASS with the
 * name, module, style, count of extra window bytes and procedure, and returns the atom, or 0 when
 * registration is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

// Cleared in SetUp, so each test compares only its own events.
std::vector<std::string> g_events;

// Calling GetWindowText during WM_CREATE gives the title, as "create top" shows. Answering WM_USER
// with 7 lets a test tell a handled send from a stale handle, which returns 0.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE || message == WM_DESTROY || message == WM_USER) {
        char name[32];
        GetWindowText(hwnd, name, sizeof name);
        g_events.push_back(std::string(message == WM_CREATE    ? "create "
                                       : message == WM_DESTROY ? "destroy "
                                                               : "user ") +
                           name);
        if (message == WM_USER) return 7;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Returning -1 from WM_CREATE makes CreateWindow return a null handle.
LRESULT RefusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return -1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::ResetTask();
        g_events.clear();
    }
    void TearDown() override { platform::ResetTask(); }

    static ATOM Register(const char* name, HINSTANCE instance, UINT style = 0, int extra = 0,
                         WNDPROC proc = RecordingProc) {
        WNDCLASS wc;
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.cbWndExtra = extra;
        wc.hInstance = instance;
        wc.lpszClassName = name;
        return RegisterClass(&wc);
    }
};

// A local name is checked per module and without regard to case, so "wt_local" clashes within
// module a but "WT_LOCAL" is free for module b. A global name blocks that name for every module,
// and lets b create windows of a's class. GetClassInfo finds the global class from b under any
// case, and an unknown name gives a null window.
TEST_F(WindowTest, LocalClassesBelongToTheirModuleAndGlobalOnesToEveryone) {
    const HINSTANCE a = AddModule("WINTESTA", "C:\\A.EXE", {});
    const HINSTANCE b = AddModule("WINTESTB", "C:\\B.EXE", {});
    ASSERT_NE(Register("WT_LOCAL", a), 0);
    EXPECT_EQ(Register("wt_local", a), 0) << "names are without regard to case";
    EXPECT_NE(Register("WT_LOCAL", b), 0) << "another module may use the same local name";
    ASSERT_NE(Register("WT_GLOBAL", a, CS_GLOBALCLASS), 0);
    EXPECT_EQ(Register("WT_GLOBAL", b), 0) << "a global class name is taken for everyone";

    EXPECT_FALSE(IsNull(
        CreateWindow("WT_GLOBAL", "g", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, b, nullptr)));
    EXPECT_TRUE(
        IsNull(CreateWindow("WT_NONE", "x", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, b, nullptr)));
    WNDCLASS info;
    EXPECT_FALSE(GetClassInfo(b, "WT_LOCAL_OTHER", &info));
    ASSERT_TRUE(GetClassInfo(b, "wt_global", &info));
    EXPECT_EQ(info.style, CS_GLOBALCLASS);
}

// The child's menu handle of 42 becomes its control id. Destroying top also destroys the child:
// WM_DESTROY reaches the parent first, then the child. Afterwards both handles are stale, so a
// send returns 0 and a second DestroyWindow fails.
TEST_F(WindowTest, DestroyedWindowsAreStaleAndChildrenGoFirstToTheirParent) {
    const HINSTANCE m = AddModule("WINTEST", "C:\\W.EXE", {});
    Register("WT_REC", m);
    const HWND top =
        CreateWindow("WT_REC", "top", WS_POPUP, 0, 0, 100, 100, HWND{}, HMENU{}, m, nullptr);
    const HWND child = CreateWindow("WT_REC", "child", WS_CHILD, 0, 0, 10, 10, top,
                                    HandleFromWord<HMENU>(42), m, nullptr);
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    EXPECT_EQ(GetWindow(top, GW_CHILD), child);
    EXPECT_EQ(SendMessage(child, WM_USER, 0, 0), 7);

    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(SendMessage(child, WM_USER, 0, 0), 0) << "a stale handle reaches nobody";
    EXPECT_FALSE(DestroyWindow(child));
    EXPECT_EQ(g_events, (std::vector<std::string>{"create top", "create child", "user child",
                                                  "destroy top", "destroy child"}));
}

// After a refusal the window also stays out of the list of top-level windows.
TEST_F(WindowTest, RefusedCreationLeavesNoWindow) {
    const HINSTANCE m = AddModule("WINTEST", "C:\\W.EXE", {});
    Register("WT_REFUSE", m, 0, 0, RefusingProc);
    EXPECT_TRUE(
        IsNull(CreateWindow("WT_REFUSE", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr)));
    EXPECT_TRUE(platform::CurrentTask().topLevel.empty());
}

// Six extra bytes: the word at 0 covers bytes 0–1 and the long at 2 covers bytes 2–5. A word at 5
// would need byte 6, and a long at 4 would need bytes 6–7, so both fall outside. The Set calls
// return the previous value. The negative GWL_STYLE index reads the style instead of extra bytes.
TEST_F(WindowTest, WindowWordsAddressTheExtraBytesAndNothingBeyond) {
    const HINSTANCE m = AddModule("WINTEST", "C:\\W.EXE", {});
    Register("WT_EXTRA", m, 0, 6);
    const HWND w = CreateWindow("WT_EXTRA", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr);
    EXPECT_EQ(GetWindowWord(w, 0), 0);
    EXPECT_EQ(SetWindowWord(w, 0, 0x1234), 0);
    EXPECT_EQ(SetWindowWord(w, 0, 0xBEEF), 0x1234);
    EXPECT_EQ(GetWindowWord(w, 0), 0xBEEF);
    EXPECT_EQ(SetWindowLong(w, 2, 0x11223344), 0);
    EXPECT_EQ(GetWindowLong(w, 2), 0x11223344);
    EXPECT_EQ(GetWindowWord(w, 0), 0xBEEF) << "neighbouring bytes stay";
    EXPECT_EQ(SetWindowWord(w, 5, 1), 0) << "a word past the extra bytes is refused";
    EXPECT_EQ(GetWindowLong(w, 4), 0);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)), WS_POPUP);
}

// A property holds any LPARAM, here a host pointer, under a name compared without regard to case.
// RemoveProp returns the value and drops it, so a second remove gives 0. Destroying the window
// drops its properties, and SetProp on the stale handle fails.
TEST_F(WindowTest, PropertiesCarryHostValuesByNameUntilRemovedOrDestroyed) {
    const HINSTANCE m = AddModule("WINTEST", "C:\\W.EXE", {});
    Register("WT_PROP", m, 0, 0);
    const HWND w = CreateWindow("WT_PROP", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr);
    int object = 0;
    const auto value = reinterpret_cast<LPARAM>(&object);
    EXPECT_EQ(GetProp(w, "State"), 0);
    EXPECT_TRUE(SetProp(w, "State", value));
    EXPECT_EQ(GetProp(w, "STATE"), value) << "names compare without regard to case";
    EXPECT_EQ(GetProp(w, "Other"), 0);
    EXPECT_EQ(RemoveProp(w, "state"), value);
    EXPECT_EQ(GetProp(w, "State"), 0);
    EXPECT_EQ(RemoveProp(w, "State"), 0);
    SetProp(w, "State", value);
    DestroyWindow(w);
    EXPECT_EQ(GetProp(w, "State"), 0) << "a stale handle carries nothing";
    EXPECT_FALSE(SetProp(w, "State", value));
}

// Four class bytes: the word at 2 covers bytes 2–3 and is seen by every window of the class.
// Offset 3 would need byte 4, so it reads 0. GCW_HBRBACKGROUND returns the old brush word, 6, and
// GetClassInfo then shows the new one, 9.
TEST_F(WindowTest, ClassWordsAreSharedByTheWindowsOfAClass) {
    const HINSTANCE m = AddModule("WINTEST", "C:\\W.EXE", {});
    WNDCLASS wc;
    wc.lpfnWndProc = RecordingProc;
    wc.cbClsExtra = 4;
    wc.hInstance = m;
    wc.hbrBackground = HandleFromWord<HBRUSH>(6);
    wc.lpszClassName = "WT_CLASSWORDS";
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND a =
        CreateWindow("WT_CLASSWORDS", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr);
    const HWND b =
        CreateWindow("WT_CLASSWORDS", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr);
    EXPECT_EQ(SetClassWord(a, 2, 0x4242), 0);
    EXPECT_EQ(GetClassWord(b, 2), 0x4242);
    EXPECT_EQ(GetClassWord(b, 3), 0) << "past the class's extra bytes";
    EXPECT_EQ(SetClassWord(b, GCW_HBRBACKGROUND, 9), 6);
    WNDCLASS info;
    ASSERT_TRUE(GetClassInfo(m, "WT_CLASSWORDS", &info));
    EXPECT_EQ(HandleWord(info.hbrBackground), 9);
}

// A 4-byte buffer takes 3 characters of "Title", and the length is still 5. The child has
// WS_VISIBLE, yet it counts as visible only once its parent is shown. EnableWindow returns whether
// the window was disabled before: first FALSE, then TRUE.
TEST_F(WindowTest, TextEnabledVisibleAndGeometry) {
    const HINSTANCE m = AddModule("WINTEST", "C:\\W.EXE", {});
    Register("WT_REC", m);
    const HWND top = CreateWindow("WT_REC", "Title", WS_POPUP | WS_CAPTION, 100, 50, 200, 120,
                                  HWND{}, HMENU{}, m, nullptr);
    const HWND child = CreateWindow("WT_REC", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 50, 30,
                                    top, HMENU{}, m, nullptr);
    char text[4];
    EXPECT_EQ(GetWindowText(top, text, sizeof text), 3);
    EXPECT_STREQ(text, "Tit");
    EXPECT_EQ(GetWindowTextLength(top), 5);

    EXPECT_FALSE(IsWindowVisible(child)) << "the parent is still hidden";
    ShowWindow(top, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(EnableWindow(child, TRUE));

    RECT client, window, childRect;
    GetClientRect(top, &client);
    GetWindowRect(top, &window);
    GetWindowRect(child, &childRect);
    // The window rectangle is x,y to x+cx,y+cy: 100+200 and 50+120.
    EXPECT_EQ(window, (RECT{100, 50, 300, 170}));
    // A 1-pixel border and a caption: the client area lies inside them.
    EXPECT_EQ(client.right, 198);
    // The child's window rectangle is its creation position, measured from the parent's client
    // origin.
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(childRect.left, origin.x + 10);
    EXPECT_EQ(childRect.top, origin.y + 20);
    GetClientRect(child, &client);
    // The child's 1-pixel border takes 2 from each side of 50×30, leaving 48×28.
    EXPECT_EQ(client, (RECT{0, 0, 48, 28}));

    // A 0×0 window with a border yields an empty client rectangle, not a negative one.
    MoveWindow(child, -10, -10, 0, 0, FALSE);
    GetClientRect(child, &client);
    EXPECT_EQ(client, (RECT{0, 0, 0, 0}));
}

// Only top-level windows receive the broadcast, in creation order, so the child of "two" hears
// nothing.
TEST_F(WindowTest, BroadcastReachesEveryTopLevelWindow) {
    const HINSTANCE m = AddModule("WINTEST", "C:\\W.EXE", {});
    Register("WT_REC", m);
    CreateWindow("WT_REC", "one", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr);
    const HWND two =
        CreateWindow("WT_REC", "two", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr);
    CreateWindow("WT_REC", "child", WS_CHILD, 0, 0, 1, 1, two, HMENU{}, m, nullptr);
    g_events.clear();
    SendMessage(HWND_BROADCAST, WM_USER, 0, 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"user one", "user two"}));
}

// SetFocus returns the window that had the focus before: null the first time, then a. Destroying
// the focused window leaves no window with the focus.
TEST_F(WindowTest, FocusMovesWithKillAndSetFocus) {
    const HINSTANCE m = AddModule("WINTEST", "C:\\W.EXE", {});
    Register("WT_REC", m);
    const HWND a = CreateWindow("WT_REC", "a", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr);
    const HWND b = CreateWindow("WT_REC", "b", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, m, nullptr);
    EXPECT_TRUE(IsNull(SetFocus(a)));
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
    EXPECT_TRUE(IsNull(GetFocus())) << "a destroyed window has no focus";
}

}  // namespace
