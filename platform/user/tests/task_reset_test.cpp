// ResetTask gives the task a fresh session (no window, message, timer, memory block or menu,
// the clock at 0) and keeps what outlives a program run (the classes).
#include <gtest/gtest.h>

#include "platform/user/global_memory.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/task.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

TEST(TaskResetTest, ResetTaskStartsAFreshSessionAndKeepsTheClasses) {
    platform::ResetTask();
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "ResetProbe";
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND window = CreateWindow("ResetProbe", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80,
                                     HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(IsWindow(window));
    ASSERT_TRUE(PostMessage(window, WM_USER, 1, 2));
    ASSERT_NE(SetTimer(window, 7, 100, nullptr), 0u);
    ASSERT_FALSE(IsNull(GlobalAlloc(GMEM_MOVEABLE, 64)));
    ASSERT_FALSE(IsNull(CreateMenu()));
    platform::CurrentTask().clock += 500;

    platform::ResetTask();

    const platform::Task& task = platform::CurrentTask();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(task.windows.Count(), 0u);
    EXPECT_TRUE(task.topLevel.empty());
    EXPECT_TRUE(task.queue.empty());
    EXPECT_TRUE(task.timers.empty());
    EXPECT_EQ(task.memory.Count(), 0u);
    EXPECT_EQ(task.menus.Count(), 0u);
    EXPECT_TRUE(task.windowDCs.empty());
    EXPECT_EQ(task.clock, 0u);
    // The class outlives the run: a window of it can be made again.
    const HWND again = CreateWindow("ResetProbe", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80,
                                    HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    EXPECT_TRUE(IsWindow(again));
    platform::ResetTask();
}
