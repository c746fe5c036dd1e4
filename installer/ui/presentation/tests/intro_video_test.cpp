// The video of the installation on the machine's AVI stand-in: opened, placed beside the controls
// or over the bitmap, played to its end on the virtual clock and stopped on its first frame.
#include <gtest/gtest.h>

#include <string>

#include "installer/ui/presentation/presentation.h"
#include "installer/ui/presentation/tests/presentation_fixture.h"
#include "platform/machine/mci.h"
#include "platform/machine/multimedia_log.h"
#include "platform/machine/tests/riff_builder.h"
#include "platform/machine/tests/test_window.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/paint.h"
#include "platform/user/window_class.h"

namespace installer::ui::presentation {

namespace {

using presentation_test::PresentationTest;

// Counts the MM_MCINOTIFY messages the owner window received. RunUntilNotified waits on this
// count, and the tests compare it afterwards.
int g_notifications = 0;
// The session of the test running, for the owner window's procedure.
InstallSession* g_session = nullptr;

// Routes MM_MCINOTIFY to the handler, as the main dialog does.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_MCINOTIFY) {
        ++g_notifications;
        HandleVideoNotify(*g_session, wParam);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class VideoTest : public PresentationTest {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        g_notifications = 0;
        // OwnerProc is a free function without a session argument, so the global must point at
        // this test's session before any message is dispatched.
        g_session = session_.get();
        WriteFile("INTRO.AVI", riff_test::AviFile(160, 120, 30, 33334));
        // A RIFF file whose form is WAVE rather than a video; the NotAnAvi case uses it.
        WriteFile("BAD.AVI", "RIFF....WAVEnot a video at all");
        EditScript([&](SetupScriptRecord& s) { s.VideoName = "INTRO.AVI"; });
        // The owner is 300 wide and 200 high at 100,50. The placement numbers in the tests below
        // are derived from this.
        owner_ = MakeTestWindow("VideoOwner", &OwnerProc, RECT{100, 50, 400, 250});
        ASSERT_FALSE(IsNull(owner_));
    }

    // Looks the device up by the path OpenVideo forms from the root "C:" and the script's name. A
    // failed lookup gives device 0, and the status check below then fails.
    MCIDEVICEID Device() { return mciGetDeviceID("C:\\INTRO.AVI"); }

    DWORD Status(DWORD item) {
        MCI_STATUS_PARMS status;
        status.dwItem = item;
        // A failing status command is only recorded; the test goes on.
        EXPECT_EQ(mciSendCommand(Device(), MCI_STATUS, MCI_STATUS_ITEM,
                                 reinterpret_cast<LPARAM>(&status)),
                  0u);
        return status.dwReturn;
    }

    // Runs the message loop until the end notification has been handled.
    void RunUntilNotified() {
        // The loop also ends if GetMessage returns 0, without any notification having arrived.
        MSG msg;
        while (g_notifications == 0 && GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg);
    }

    HWND owner_{};
};

TEST_F(VideoTest, WithoutBitmapTheVideoStandsBesideTheControlsAndTheDialogGrows) {
    // With no bitmap shown, the video is placed to the right of the controls.
    EditScript([&](SetupScriptRecord& s) { s.ShowBitmap = 0; });
    OpenVideo(*session_, owner_, "C:");
    ASSERT_TRUE(presentation::VideoIsOpen(session_->video));
    // Opening successfully shows no message box.
    EXPECT_TRUE(frontend_.boxes.empty());
    const HWND video = presentation::VideoWindowHandle(session_->video);
    ASSERT_TRUE(IsWindow(video));
    EXPECT_EQ(GetParent(video), owner_);
    EXPECT_TRUE(IsWindowVisible(video));
    // The left edge is the owner's width plus a gap, 300 + 10 = 310. The right edge adds the
    // 160-wide frame, giving 470. The top is 10, and the bottom is 10 + 120 = 130.
    EXPECT_EQ(presentation::VideoPlacement(session_->video), (RECT{310, 10, 470, 130}));
    RECT window;
    GetWindowRect(owner_, &window);
    // The owner grows by the video's width and two gaps of 10: 300 + 160 + 20 = 480.
    EXPECT_EQ(window, (RECT{100, 50, 100 + 300 + 160 + 20, 250}));
    RECT placed;
    GetWindowRect(video, &placed);
    // The placement is relative to the owner, so on screen it is shifted by the owner's origin,
    // 100,50.
    EXPECT_EQ(placed, (RECT{100 + 310, 50 + 10, 100 + 470, 50 + 130}));

    // A second run opens the video anew where it stood; the dialog does not grow again.
    OpenVideo(*session_, owner_, "C:");
    ASSERT_TRUE(presentation::VideoIsOpen(session_->video));
    // Opening again destroys the first video window and makes a new one.
    EXPECT_FALSE(IsWindow(video));
    GetWindowRect(owner_, &window);
    EXPECT_EQ(window.Width(), 480);
    EXPECT_EQ(presentation::VideoPlacement(session_->video), (RECT{310, 10, 470, 130}));
    // Only one device is open, so reopening closed the device of the first run.
    EXPECT_EQ(platform::OpenMciDeviceCount(), 1);
}

TEST_F(VideoTest, WithBitmapTheVideoStandsAtTheTopLeftOverIt) {
    EditScript([&](SetupScriptRecord& s) { s.ShowBitmap = 1; });
    OpenVideo(*session_, owner_, "C:");
    ASSERT_TRUE(presentation::VideoIsOpen(session_->video));
    RECT placed;
    GetWindowRect(presentation::VideoWindowHandle(session_->video), &placed);
    // Over the bitmap, the 160 by 120 frame sits at the owner's own top-left corner, and the owner
    // keeps its size.
    EXPECT_EQ(placed, (RECT{100, 50, 100 + 160, 50 + 120}));
    RECT window;
    GetWindowRect(owner_, &window);
    EXPECT_EQ(window, (RECT{100, 50, 400, 250}));
}

TEST_F(VideoTest, PlaysToItsEndOnTheClockAndStopsOnItsFirstFrame) {
    OpenVideo(*session_, owner_, "C:");
    const DWORD start = GetTickCount();
    // TRUE toggles the video; from stopped, it starts playing.
    PlayVideo(session_->video, owner_, TRUE);
    EXPECT_TRUE(presentation::VideoIsPlaying(session_->video));
    EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PLAY);
    RunUntilNotified();
    EXPECT_GE(GetTickCount() - start, 1001u);
    EXPECT_FALSE(presentation::VideoIsPlaying(session_->video));
    EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_STOP);
    // A position of 0 means the video was rewound to its first frame when the play ended.
    EXPECT_EQ(Status(MCI_STATUS_POSITION), 0u);
    // Its window stays, and it does not play again by itself.
    EXPECT_TRUE(IsWindowVisible(presentation::VideoWindowHandle(session_->video)));
    // Pumps messages until 5000 ticks have passed since the start, to show that no second
    // notification arrives.
    MSG msg;
    while (GetTickCount() < start + 5000)
        if (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_EQ(g_notifications, 1);
    EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_STOP);
}

TEST_F(VideoTest, ToggleTwicePausesAndZeroToggleNeverPlays) {
    OpenVideo(*session_, owner_, "C:");
    PlayVideo(session_->video, owner_, TRUE);
    // A second toggle while the video is playing pauses it.
    PlayVideo(session_->video, owner_, TRUE);
    EXPECT_FALSE(presentation::VideoIsPlaying(session_->video));
    EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PAUSE);
    // FALSE does not toggle, so the paused video stays paused.
    PlayVideo(session_->video, owner_, FALSE);
    EXPECT_FALSE(presentation::VideoIsPlaying(session_->video));
    EXPECT_EQ(Status(MCI_STATUS_MODE), MCI_MODE_PAUSE);
}

TEST_F(VideoTest, NotificationIsIgnoredWithoutVideoNameOrForOtherCodes) {
    OpenVideo(*session_, owner_, "C:");
    PlayVideo(session_->video, owner_, TRUE);
    // These calls bypass OwnerProc, so g_notifications does not change. An aborted code does not
    // count as the end of the play.
    HandleVideoNotify(*session_, MCI_NOTIFY_ABORTED);
    EXPECT_TRUE(presentation::VideoIsPlaying(session_->video));
    // With the script's video name emptied, even a successful notification leaves the play
    // running.
    EditScript([](SetupScriptRecord& s) { s.VideoName.clear(); });
    HandleVideoNotify(*session_, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_TRUE(presentation::VideoIsPlaying(session_->video));
}

struct UnopenableCase {
    const char* name;
    const char* videoName;
};

// Reuses VideoTest's setup, including INTRO.AVI and BAD.AVI on drive C:, for each unopenable name.
class UnopenableVideo : public VideoTest, public testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableVideo, SaysSoAndTheRunGoesOnWithoutVideo) {
    EditScript([&](SetupScriptRecord& s) { s.VideoName = GetParam().videoName; });
    OpenVideo(*session_, owner_, "C:");
    EXPECT_FALSE(presentation::VideoIsOpen(session_->video));
    ASSERT_EQ(frontend_.boxes.size(), 1u);
    EXPECT_EQ(frontend_.boxes[0].info.text, "Unable to open Movie");
    EXPECT_EQ(frontend_.boxes[0].info.caption, "Error");
    EXPECT_EQ(frontend_.boxes[0].info.type, MB_ICONEXCLAMATION);
    // The message box is owned by the window passed to OpenVideo.
    EXPECT_EQ(frontend_.boxes[0].owner, owner_);
    // A failed open leaves no MCI device open.
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
    RECT window;
    GetWindowRect(owner_, &window);
    // The owner keeps its width of 300, since there is no video to make room for.
    EXPECT_EQ(window.Width(), 300);
}

// The lambda names each instantiated test after its case's `name` field.
INSTANTIATE_TEST_SUITE_P(Cases, UnopenableVideo,
                         testing::Values(UnopenableCase{"NotAnAvi", "BAD.AVI"},
                                         UnopenableCase{"Missing", "NONE.AVI"},
                                         UnopenableCase{"NoVideoExtension", "INTRO.TXT"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(VideoTest, CloseVideoClosesTheFileAndRepaintsTheOwner) {
    OpenVideo(*session_, owner_, "C:");
    const HWND video = presentation::VideoWindowHandle(session_->video);
    PlayVideo(session_->video, owner_, TRUE);
    // Empties the owner's update region before the video is closed.
    ValidateRect(owner_, nullptr);
    CloseVideo(session_->video, owner_);
    EXPECT_FALSE(presentation::VideoIsOpen(session_->video));
    EXPECT_FALSE(presentation::VideoIsPlaying(session_->video));
    EXPECT_FALSE(IsWindow(video));
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
    // No end notification comes for a closed video.
    MSG msg;
    while (GetTickCount() < 3000)
        if (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    // The one notification counted is the play's aborted notification, which OwnerProc still
    // receives.
    EXPECT_EQ(g_notifications, 1);  // the play's notification, aborted
}

TEST_F(VideoTest, CloseVideoDeviceClosesWhatTheProbeOpened) {
    MCI_OPEN_PARMS probe;
    probe.lpstrDeviceType = "avivideo";
    // Opens a device by its type alone, without a file, so its device is found under the name
    // "avivideo".
    ASSERT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<LPARAM>(&probe)), 0u);
    CloseVideoDevice();
    EXPECT_EQ(mciGetDeviceID("avivideo"), 0u);
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
    // A second call, with nothing open, has no effect and no failure.
    CloseVideoDevice();  // nothing open: nothing happens
}

}  // namespace

}  // namespace installer::ui::presentation
