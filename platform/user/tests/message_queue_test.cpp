/*
 * Checks the task's message queue: sent messages against posted ones, peeking, where the quit
 * message falls, timers on a virtual clock, and how a wait with nothing to deliver ends. SetUp
 * resets the task, registers a class whose procedure appends to g_log, and creates one popup
 * window. Each test then compares g_log or the returned MSG against the order it expects. Time
 * moves only inside the queue. GetMessage jumps the clock to the next due timer, and an empty
 * PeekMessage lets 55 ms pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/frontend.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/task.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

// Shared by every test in this file. SetUp clears it, so each test sees only its own entries.
std::vector<std::string> g_log;

// Logs WM_USER with its wParam, and WM_TIMER with its id and the tick count at dispatch. For
// wParam 1 the log comes out as "user 1", "user 2", "user 3": the sent 2 runs inside this handler,
// and the posted 3 waits for the next peek.
LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_USER:
            g_log.push_back("user " + std::to_string(wParam));
            if (wParam == 1) {
                // Sent from inside a handler: runs at once, before what was posted.
                PostMessage(hwnd, WM_USER, 3, 0);
                SendMessage(hwnd, WM_USER, 2, 0);
            }
            return 0;
        case WM_TIMER:
            g_log.push_back("timer " + std::to_string(wParam) + " at " +
                            std::to_string(GetTickCount()));
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MessageQueueTest : public ::testing::Test {
  protected:
    // ResetTask must come first, so that windows, queued messages and timers left by an earlier
    // test are gone before the class and window are made.
    void SetUp() override {
        platform::ResetTask();
        g_log.clear();
        const HINSTANCE m = AddModule("QUEUETEST", "C:\\Q.EXE", {});
        WNDCLASS wc;
        wc.lpfnWndProc = LoggingProc;
        wc.hInstance = m;
        wc.lpszClassName = "QT_LOG";
        RegisterClass(&wc);
        window_ = CreateWindow("QT_LOG", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, m, nullptr);
        ASSERT_FALSE(IsNull(window_));
    }
    void TearDown() override { platform::ResetTask(); }

    // Dispatches what is ready, without waiting.
    void Drain() {
        // The loop stops at the first PeekMessage that finds nothing. That empty peek also
        // advances the clock, so each call to Drain on an empty queue moves time forward once.
        MSG msg;
        while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }

    HWND window_{};
};

// Trace: the post of 1 is queued and the send of 0 runs at once, so the log holds only "user 0".
// Drain then dispatches 1, whose handler adds 2 through its send and queues 3 for the same Drain
// loop.
TEST_F(MessageQueueTest, SendRunsAtOncePostWaitsForTheLoop) {
    PostMessage(window_, WM_USER, 1, 0);
    SendMessage(window_, WM_USER, 0, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"user 0"}));
    Drain();
    EXPECT_EQ(g_log, (std::vector<std::string>{"user 0", "user 1", "user 2", "user 3"}));
}

// PM_NOREMOVE leaves the message in place, so the PM_REMOVE peek gets the same one. After that the
// queue is empty. The high word 0x1234 shows that the whole lParam 0x12345678 came through.
TEST_F(MessageQueueTest, PeekWithoutRemoveLeavesTheMessage) {
    PostMessage(window_, WM_USER, 5, 0x12345678);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.wParam, 5);
    EXPECT_EQ(HIWORD(msg.lParam), 0x1234) << "lParam carries 32 bits";
    EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
}

// The quit was posted first, yet WM_USER 9 is returned before it. GetMessage then returns false,
// and the exit code 4 arrives in wParam.
TEST_F(MessageQueueTest, QuitComesAfterPostedMessages) {
    PostQuitMessage(4);
    PostMessage(window_, WM_USER, 9, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
    EXPECT_EQ(msg.wParam, 9);
    EXPECT_FALSE(GetMessage(&msg, HWND{}, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 4);
}

// Timer 2 is due at 300, 600 and 900, and timer 1 at 500 and 1000. The four GetMessage calls take
// them in that merged order. With timer 2 killed, the next message is timer 1, and the clock
// stands at its due time, 1000.
TEST_F(MessageQueueTest, TimersFireInTimeOrderOnTheVirtualClock) {
    SetTimer(window_, 1, 500, nullptr);
    SetTimer(window_, 2, 300, nullptr);
    MSG msg;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
        DispatchMessage(&msg);
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"timer 2 at 300", "timer 1 at 500", "timer 2 at 600",
                                               "timer 2 at 900"}));
    KillTimer(window_, 2);
    ASSERT_TRUE(GetMessage(&msg, HWND{}, 0, 0));
    EXPECT_EQ(msg.wParam, 1);
    EXPECT_EQ(GetTickCount(), 1000u);
}

// With no message queued and no timer set, nothing could ever arrive, so GetMessage throws
// RunEnded instead of blocking.
TEST_F(MessageQueueTest, WaitingForNothingEndsTheRunInsteadOfHanging) {
    MSG msg;
    EXPECT_THROW(GetMessage(&msg, HWND{}, 0, 0), platform::RunEnded);
}

// The cap of 100 rounds turns a timer that never fires into a failed assertion rather than an
// endless loop.
TEST_F(MessageQueueTest, PumpingLetsTimeGoOnSoTimersFireDuringLongWork) {
    SetTimer(window_, 1, 500, nullptr);
    int rounds = 0;
    while (g_log.empty() && rounds < 100) {
        ++rounds;
        Drain();
    }
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(rounds, 11) << "each empty PeekMessage lets 55 ms pass: 550 ms after ten";
}

// SetTimer returns the given id. KillTimer finds a timer only by the window it was set for, so the
// null window fails, and a second kill of 7 fails because it is already gone.
TEST_F(MessageQueueTest, KillingATimerOfAnotherWindowFails) {
    EXPECT_EQ(SetTimer(window_, 7, 100, nullptr), 7);
    EXPECT_FALSE(KillTimer(HWND{}, 7));
    EXPECT_TRUE(KillTimer(window_, 7));
    EXPECT_FALSE(KillTimer(window_, 7));
    DestroyWindow(window_);
    EXPECT_EQ(SetTimer(window_, 1, 100, nullptr), 0) << "no timer for a stale window";
}

}  // namespace
