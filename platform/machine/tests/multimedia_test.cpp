// The machine's multimedia services: RIFF headers, the MCI video stand-in on the virtual clock,
// and the optional libraries bound only where the machine has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/mci.h"
#include "platform/machine/multimedia_log.h"
#include "platform/machine/riff_headers.h"
#include "platform/machine/stand_in_libraries.h"
#include "platform/machine/tests/riff_builder.h"
#include "platform/machine/tests/test_window.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "testkit/test_machine.h"

namespace {

using riff_test::AviFile;
using riff_test::WaveFile;

// A view over the string's bytes. Each temporary passed in lives until the end of the full
// expression, which covers the parse call.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// --- RIFF headers --------------------------------------------------------------------------------

TEST(RiffHeaders, AviMainHeaderGivesSizeAndLength) {
    // The arguments here are width, height, frame count and microseconds per frame.
    const auto info = platform::ParseAviHeader(Bytes(AviFile(160, 120, 30, 33334)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 160u);
    EXPECT_EQ(info->height, 120u);
    EXPECT_EQ(info->totalFrames, 30u);
    EXPECT_EQ(info->LengthMs(), 1001u);  // 30 x 33.334 ms, rounded up
}

struct BadAvi {
    const char* name;
    std::string bytes;
};

class RiffHeadersBadAvi : public testing::TestWithParam<BadAvi> {};

TEST_P(RiffHeadersBadAvi, IsRefused) {
    EXPECT_FALSE(platform::ParseAviHeader(Bytes(GetParam().bytes)));
}

std::string Truncated(std::string s, std::size_t n) {
    s.resize(n);
    return s;
}

// Overwrites with.size() bytes starting at `at`, so the length of the string stays the same.
std::string Patched(std::string s, std::size_t at, const std::string& with) {
    s.replace(at, with.size(), with);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RiffHeadersBadAvi,
    testing::Values(BadAvi{"Empty", ""}, BadAvi{"WaveFile", WaveFile(11025, 8, 1, 100)},
                    BadAvi{"NotRiff", Patched(AviFile(16, 16, 1, 1000), 0, "RIFX")},
                    BadAvi{"CutInsideMainHeader", Truncated(AviFile(16, 16, 1, 1000), 60)},
                    BadAvi{"ZeroWidth", AviFile(0, 16, 1, 1000)},
                    // The header list claims far more bytes than the file has.
                    BadAvi{
                        "ListSizeBeyondFile",
                        Truncated(Patched(AviFile(16, 16, 1, 1000), 24, "\xff\xff\xff\x7f"), 40)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RiffHeaders, WaveFormatAndLength) {
    // The arguments are rate, bits, channels and data bytes. 22050 Hz × 2 bytes × 2 channels =
    // 88200 bytes per second, so 88200 bytes last 1000 ms.
    const auto info = platform::ParseWaveHeader(Bytes(WaveFile(22050, 16, 2, 88200)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->samplesPerSec, 22050u);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->LengthMs(), 1000u);
    // AVI bytes are not taken as a wave header.
    EXPECT_FALSE(platform::ParseWaveHeader(Bytes(AviFile(16, 16, 1, 1000))));
}

// --- A machine with drive C: and the Windows folders ---------------------------------------------

std::vector<MSG> g_notifications;

// Runs the message loop until the clock reads `ms`: each empty look at the queue is one tick.
void LetTimePass(DWORD ms) {
    // `ms` is an absolute clock reading, not a duration, so LetTimePass(GetTickCount() + 1) waits
    // one tick.
    MSG msg;
    while (GetTickCount() < ms)
        if (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only MCI notifications are kept; everything else goes to the default handling.
    if (message == MM_MCINOTIFY)
        g_notifications.push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MultimediaTest : public testing::Test {
  protected:
    void SetUp() override {
        // Task state is cleared before the machine and window are made, so no message from an
        // earlier test remains.
        platform::ResetTask();
        g_notifications.clear();
        dir_.File("c/INTRO.AVI", AviFile(160, 120, 30, 33334));
        // NOTAVI.AVI holds wave data under a video extension. This shows that the content, not
        // only the name, is checked.
        dir_.File("c/NOTAVI.AVI", WaveFile(11025, 8, 1, 100));
        // 5512 data bytes at 11025 one-byte samples per second last 499.95 ms, which the sound
        // code reports as 500.
        dir_.File("c/START.WAV", WaveFile(11025, 8, 1, 5512));
        UseMachine("");
        // This 400 × 300 window receives the notifications and becomes the parent of video
        // windows.
        owner_ = MakeTestWindow("MmTestWindow", &RecordingProc, RECT{10, 10, 410, 310});
        ASSERT_FALSE(IsNull(owner_));
    }
    void TearDown() override { platform::ResetTask(); }

    // Makes the current machine: drive C: of the test with `settings` as its machine.ini.
    void UseMachine(const std::string& settings, WORD version = 0x0A03) {
        // Changes the current machine in place: a new Windows version and machine.ini settings.
        machine_.Change([&](platform::Machine& machine) {
            machine.windowsVersion = version;
            machine.settings = profile::ProfileFile::Parse(settings);
        });
    }

    MCIERROR OpenElement(const char* path, MCIDEVICEID& id) {
        MCI_DGV_OPEN_PARMS open;
        open.lpstrElementName = path;
        open.dwStyle = WS_CHILD;
        open.hWndParent = owner_;
        const MCIERROR error =
            mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_DGV_OPEN_PARENT | MCI_DGV_OPEN_WS,
                           reinterpret_cast<LPARAM>(&open));
        // The device id is read even when the open fails, so callers see whatever was left in it.
        id = open.wDeviceID;
        return error;
    }

    DWORD Status(MCIDEVICEID id, DWORD item) {
        MCI_STATUS_PARMS status;
        status.dwItem = item;
        // A failed status call is recorded without stopping the test, and whatever is in dwReturn
        // is returned anyway.
        EXPECT_EQ(
            mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<LPARAM>(&status)), 0u);
        return status.dwReturn;
    }

    // Runs the message loop until a notification arrives; the time it arrived.
    DWORD RunUntilNotified() {
        MSG msg;
        while (g_notifications.empty() && GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg);
        return GetTickCount();
    }

    void Play(MCIDEVICEID id) {
        MCI_PLAY_PARMS play;
        // The low word of dwCallback names the window that MM_MCINOTIFY is sent to.
        play.dwCallback = MAKELONG(HandleWord(owner_), 0);
        ASSERT_EQ(mciSendCommand(id, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<LPARAM>(&play)), 0u);
    }

    // The machine has C:\WINDOWS\SYSTEM so tests can put library files there later.
    testkit::TestMachine machine_{testkit::MachineShape().Folder("c/WINDOWS/SYSTEM")};
    // dir_ refers into machine_, so it must be declared after machine_.
    const testkit::TempFolder& dir_ = machine_.Dir();
    HWND owner_{};
};

// --- MCI -----------------------------------------------------------------------------------------

TEST_F(MultimediaTest, ProbeOpensTheDeviceByTypeAndItIsFoundByName) {
    MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "avivideo";
    ASSERT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<LPARAM>(&open)), 0u);
    EXPECT_NE(open.wDeviceID, 0u);
    // The device name is found regardless of case.
    EXPECT_EQ(mciGetDeviceID("AVIVideo"), open.wDeviceID);
    // The same name cannot be opened twice.
    MCI_OPEN_PARMS again;
    again.lpstrDeviceType = "avivideo";
    EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<LPARAM>(&again)),
              MCIERR_DEVICE_OPEN);
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, 0), 0u);
    // After the close the name is unknown, and a second close of the same id is refused.
    EXPECT_EQ(mciGetDeviceID("avivideo"), 0u);
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, 0), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(MultimediaTest, MachineWithoutTheDeviceRefusesBothKindsOfOpen) {
    // "avivideo=0" in the settings removes the device from this machine.
    UseMachine("[Devices]\navivideo=0\n");
    EXPECT_FALSE(platform::MachineHasVideoDevice());
    MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "avivideo";
    EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<LPARAM>(&open)),
              MCIERR_INVALID_DEVICE_NAME);
    MCIDEVICEID id = 0;
    EXPECT_EQ(OpenElement("C:\\INTRO.AVI", id), MCIERR_EXTENSION_NOT_FOUND);
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
    // The refused open created no child window under the owner.
    EXPECT_EQ(GetWindow(owner_, GW_CHILD), HWND{});
}

TEST_F(MultimediaTest, FilesThatAreNoVideoAreRefused) {
    MCIDEVICEID id = 0;
    EXPECT_EQ(OpenElement("C:\\NOTAVI.AVI", id), MCIERR_INVALID_FILE);
    EXPECT_EQ(OpenElement("C:\\MISSING.AVI", id), MCIERR_FILE_NOT_FOUND);
    // A .WAV extension selects no video device, so the error differs from the content check on
    // NOTAVI.AVI.
    EXPECT_EQ(OpenElement("C:\\START.WAV", id), MCIERR_EXTENSION_NOT_FOUND);
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
    // A null parameter block is refused before anything is opened.
    EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, 0), MCIERR_NULL_PARAMETER_BLOCK);
}

TEST_F(MultimediaTest, OpenedVideoHasAHiddenChildWindowOfTheFrameSize) {
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenElement("C:\\INTRO.AVI", id), 0u);
    // The window handle comes back in the low word of the status value.
    const HWND window = HandleFromWord<HWND>(LOWORD(Status(id, MCI_DGV_STATUS_HWND)));
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), owner_);
    EXPECT_FALSE(IsWindowVisible(window));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client, (RECT{0, 0, 160, 120}));
    // The length is given in frames.
    EXPECT_EQ(Status(id, MCI_STATUS_LENGTH), 30u);

    MCI_DGV_RECT_PARMS where;
    ASSERT_EQ(mciSendCommand(id, MCI_WHERE, MCI_DGV_WHERE_SOURCE, reinterpret_cast<LPARAM>(&where)),
              0u);
    EXPECT_EQ(where.rc, (RECT{0, 0, 160, 120}));

    MCI_DGV_WINDOW_PARMS show;
    show.nCmdShow = SW_SHOW;
    ASSERT_EQ(mciSendCommand(id, MCI_WINDOW, MCI_DGV_WINDOW_STATE, reinterpret_cast<LPARAM>(&show)),
              0u);
    EXPECT_TRUE(IsWindowVisible(window));

    EXPECT_EQ(mciSendCommand(id, MCI_CLOSE, 0, 0), 0u);
    // Closing the device destroys its window.
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(MultimediaTest, PlayNotifiesWhenItsLengthHasPassedOnTheClock) {
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenElement("C:\\INTRO.AVI", id), 0u);
    const DWORD start = GetTickCount();
    Play(id);
    EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
    const DWORD end = RunUntilNotified();
    ASSERT_EQ(g_notifications.size(), 1u);
    EXPECT_EQ(g_notifications[0].hwnd, owner_);
    EXPECT_EQ(g_notifications[0].wParam, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(LOWORD(g_notifications[0].lParam), id);
    // 30 frames × 33.334 ms rounds up to 1001 ms. The notification comes no earlier, and within 60
    // ticks after.
    EXPECT_GE(end - start, 1001u);
    EXPECT_LT(end - start, 1001u + 60u);
    EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
    // When play ends, the position stands on the last frame count, 30.
    EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 30u);

    MCI_SEEK_PARMS seek;
    ASSERT_EQ(mciSendCommand(id, MCI_SEEK, MCI_SEEK_TO_START, reinterpret_cast<LPARAM>(&seek)), 0u);
    EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 0u);
}

TEST_F(MultimediaTest, PauseStopsWhereThePlayStandsAndAbortsItsNotification) {
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenElement("C:\\INTRO.AVI", id), 0u);
    Play(id);
    LetTimePass(500);
    ASSERT_EQ(mciSendCommand(id, MCI_PAUSE, 0, 0), 0u);
    const DWORD position = Status(id, MCI_STATUS_POSITION);
    // About 500 of the 1001 ms have passed, about 15 of 30 frames. The range allows for the ticks
    // spent before and after play starts.
    EXPECT_GE(position, 14u);
    EXPECT_LE(position, 17u);
    EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PAUSE);
    // The aborted notification for the paused play comes one tick later.
    LetTimePass(GetTickCount() + 1);
    ASSERT_EQ(g_notifications.size(), 1u);
    EXPECT_EQ(g_notifications[0].wParam, MCI_NOTIFY_ABORTED);
    // Nothing more comes once the play's time is over.
    LetTimePass(2000);
    EXPECT_EQ(g_notifications.size(), 1u);
    // Pausing froze the position, so the clock running on does not move it.
    EXPECT_EQ(Status(id, MCI_STATUS_POSITION), position);
}

TEST_F(MultimediaTest, EveryCommandIsLogged) {
    MCIDEVICEID id = 0;
    ASSERT_EQ(OpenElement("C:\\INTRO.AVI", id), 0u);
    mciSendCommand(id, MCI_CLOSE, 0, 0);
    const auto& calls = platform::StandInCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].function, "MCI_OPEN");
    // The open's log entry names the frame size, frame count and length read from the file header.
    EXPECT_NE(calls[0].details.find("160 x 120, 30 frames, 1001 ms"), std::string::npos)
        << calls[0].details;
    EXPECT_EQ(calls[1].function, "MCI_CLOSE");
    // A new machine starts with an empty log.
    UseMachine("");
    EXPECT_TRUE(platform::StandInCalls().empty());
}

// --- Optional libraries --------------------------------------------------------------------------

TEST_F(MultimediaTest, Ctl3dIsBoundOnlyWhereTheMachineHasItsFile) {
    const HINSTANCE missing = LoadLibrary("ctl3dv2.dll");
    // Handle values below 32 mean the load failed.
    EXPECT_LT(HandleWord(missing), 32);
    // Two bytes are enough; only the file's presence in SYSTEM matters here.
    dir_.File("c/WINDOWS/SYSTEM/CTL3DV2.DLL", "MZ");
    const HINSTANCE library = LoadLibrary("ctl3dv2.dll");
    ASSERT_GE(HandleWord(library), 32);
    const auto reg = reinterpret_cast<Ctl3dInstanceProc>(GetProcAddress(library, "CTL3DREGISTER"));
    const auto subclass =
        reinterpret_cast<Ctl3dSubclassDlgExProc>(GetProcAddress(library, "CTL3DSUBCLASSDLGEX"));
    ASSERT_TRUE(reg && subclass);
    EXPECT_TRUE(GetProcAddress(library, "CTL3DAUTOSUBCLASS"));
    EXPECT_TRUE(GetProcAddress(library, "CTL3DUNREGISTER"));
    EXPECT_TRUE(GetProcAddress(library, "CTL3DCOLORCHANGE"));
    reg(HandleFromWord<HINSTANCE>(0x0123));
    subclass(owner_, 0xFFFF);
    FreeLibrary(library);
    std::vector<std::string> seen;
    for (const auto& call : platform::StandInCalls())
        seen.push_back(call.function + " " + call.details);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "LoadLibrary ctl3dv2.dll", "CTL3DREGISTER instance 0x0123",
                        "CTL3DSUBCLASSDLGEX dialog 0x" +
                            [&] {
                                char b[8];
                                std::snprintf(b, sizeof b, "%04X", HandleWord(owner_));
                                return std::string(b);
                            }() +
                            ", flags 0x0000FFFF",
                        "FreeLibrary ctl3dv2.dll"}));
}

struct MmsystemCase {
    const char* name;
    const char* settings;
    WORD version;
    // Whether MMSYSTEM.DLL is placed in the SYSTEM folder before the machine is made.
    bool fileInSystem;
    bool present;
};

class MmsystemPresence : public MultimediaTest, public testing::WithParamInterface<MmsystemCase> {};

TEST_P(MmsystemPresence, FollowsVersionSettingAndFile) {
    const MmsystemCase& c = GetParam();
    // The file is placed before UseMachine, so the new machine sees it.
    if (c.fileInSystem) dir_.File("c/WINDOWS/SYSTEM/MMSYSTEM.DLL", "MZ");
    UseMachine(c.settings, c.version);
    const HINSTANCE library = LoadLibrary("mmsystem.dll");
    EXPECT_EQ(HandleWord(library) >= 32, c.present);
    if (HandleWord(library) >= 32) FreeLibrary(library);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MmsystemPresence,
    testing::Values(
        MmsystemCase{"Windows31", "", 0x0A03, false, true},
        MmsystemCase{"Windows31SaysNone", "[Devices]\nmmsystem=0\n", 0x0A03, false, false},
        MmsystemCase{"Windows30", "", 0x0003, false, false},
        MmsystemCase{"Windows30WithExtensions", "[Devices]\nmmsystem=1\n", 0x0003, false, true},
        MmsystemCase{"Windows30WithFile", "", 0x0003, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MultimediaTest, SndPlaySoundReadsTheWaveHeaderLoopsAndStops) {
    const HINSTANCE library = LoadLibrary("mmsystem.dll");
    ASSERT_GE(HandleWord(library), 32);
    const auto play = reinterpret_cast<SndPlaySoundProc>(GetProcAddress(library, "SNDPLAYSOUND"));
    ASSERT_TRUE(play);

    EXPECT_TRUE(play("C:\\START.WAV", SND_ASYNC));
    auto sound = platform::CurrentSound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->path, "C:\\START.WAV");
    EXPECT_FALSE(sound->looping);
    // 5512 bytes at 11025 bytes per second give 500 ms.
    EXPECT_EQ(sound->lengthMs, 500u);
    // A sound played once is over when its length has passed.
    LetTimePass(600);
    // After 600 ticks the single play, 500 ms long, is over.
    EXPECT_FALSE(platform::CurrentSound());

    EXPECT_TRUE(play("C:\\START.WAV", SND_ASYNC | SND_LOOP));
    LetTimePass(3000);
    sound = platform::CurrentSound();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->looping);
    // A null name stops the sound that is playing.
    EXPECT_TRUE(play(nullptr, 0));
    EXPECT_FALSE(platform::CurrentSound());

    // A missing file plays the default sound unless the flags forbid it.
    EXPECT_TRUE(play("C:\\NONE.WAV", SND_ASYNC | SND_LOOP));
    sound = platform::CurrentSound();
    ASSERT_TRUE(sound);
    // A missing file plays the default sound, shown by an empty path.
    EXPECT_EQ(sound->path, "");
    EXPECT_FALSE(play("C:\\NONE.WAV", SND_ASYNC | SND_NODEFAULT));
    FreeLibrary(library);
    // Freeing the library stops any sound.
    EXPECT_FALSE(platform::CurrentSound());

    const auto& calls = platform::StandInCalls();
    ASSERT_GE(calls.size(), 2u);
    // Entry 0 is the LoadLibrary call, so the first sound call is entry 1. "flags 1" is the
    // SND_ASYNC value passed.
    EXPECT_EQ(calls[1].function, "SNDPLAYSOUND");
    EXPECT_EQ(calls[1].details,
              "\"C:\\START.WAV\", flags 1: 11025 Hz, 8 bits, 1 channel(s), 500 ms");
}

}  // namespace
