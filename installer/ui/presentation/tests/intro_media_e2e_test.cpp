// The introduction media in the running installer: the main dialog loads and draws the bitmap
// of INSTALL.INI, reports bad ones, and shows the video beside its controls or over the bitmap,
// which stops on its first frame after its end; without the video device nothing is opened.
#include <gtest/gtest.h>

#include <string>

#include "installer/script/setup_script.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/presentation/presentation.h"
#include "installer/ui/presentation/tests/bmp_builder.h"
#include "platform/machine/mci.h"
#include "platform/machine/multimedia_log.h"
#include "platform/machine/tests/riff_builder.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "testkit/tessaro/installer_machine.h"

namespace installer::ui::presentation {

using testkit::tessaro::InstallerMachine;

namespace {

using bmp_test::Bmp;
using bmp_test::Rows;

// A bitmap of 40 x 20 pixels, split into quarters of 20 x 10.
constexpr int kWidth = 40;
constexpr int kHeight = 20;

class IntroMediaTest : public testing::Test {
  protected:
    // Runs the installer; `inspect` sees the main dialog when it first waits, then Cancel ends it.
    void RunAndInspect(const std::function<void(HWND)>& inspect) {
        bool seen = false;
        // The callback can run each time the dialog waits. `seen` limits the inspection to the
        // first time, and every time Cancel is pressed so the run ends.
        automation_.OnDialog("TESSARO", [&](HWND dialog) {
            if (!seen) inspect(dialog);
            seen = true;
            automation_.Press(dialog, IDCANCEL);
        });
        // Run returns only when the installer ends.
        machine_.Run();
        EXPECT_TRUE(seen);
    }

    // The message boxes the run showed, as transcript lines.
    std::vector<std::string> Messages() const {
        std::vector<std::string> lines;
        for (const std::string& line : automation_.Log().Lines())
            if (line.find("\"event\":\"message\"") != std::string::npos) lines.push_back(line);
        return lines;
    }

    frontend::Automation automation_;
    testkit::tessaro::InstallerMachine machine_;
};

// --- Bitmaps -------------------------------------------------------------------------------------

// Four quarters of one colour each: top left, top right, bottom left, bottom right.
int Quarter(int x, int y) {
    // For example, (25, 5) gives 1 and (5, 15) gives 2.
    return (x >= kWidth / 2 ? 1 : 0) + (y >= kHeight / 2 ? 2 : 0);
}

const std::vector<COLORREF> kQuarterColors{RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255),
                                           RGB(255, 255, 0)};

Bmp Indexed(bool fileHeader, bool core, int bits) {
    Bmp b;
    b.fileHeader = fileHeader;
    b.coreHeader = core;
    b.width = kWidth;
    b.height = kHeight;
    b.bits = static_cast<std::uint16_t>(bits);
    b.colors = kQuarterColors;
    // The table gets 2^bits entries: 256 for 8 bits and 16 for 4 bits. Only the first four are
    // used, and the rest are filled with the same grey.
    b.colors.resize(std::size_t{1} << bits, RGB(9, 9, 9));
    b.pixels = Rows(bits, kWidth, kHeight, Quarter);
    return b;
}

Bmp TrueColour() {
    Bmp b;
    b.width = kWidth;
    b.height = kHeight;
    b.bits = 24;
    // Through the fixed palette, these come out as (224, 224, 192), (224, 0, 192), (96, 96, 128)
    // and (0, 0, 0).
    const COLORREF colors[] = {RGB(255, 255, 255), RGB(250, 10, 250), RGB(100, 100, 100),
                               RGB(0, 0, 0)};
    b.pixels = Rows(24, kWidth, kHeight, [&](int x, int y) { return colors[Quarter(x, y)]; });
    return b;
}

struct DrawnCase {
    const char* name;
    Bmp bmp;
    std::vector<COLORREF> quarters;
};

class IntroBitmapShown : public IntroMediaTest, public testing::WithParamInterface<DrawnCase> {};

TEST_P(IntroBitmapShown, AboveTheControlsInItsColours) {
    machine_.File("disk1/INTRO.BMP", GetParam().bmp.Bytes());
    machine_.Script("[Allgemein]\nShowBitmap=1\nBitmapName=X\\INTRO.BMP\n");
    RunAndInspect([&](HWND dialog) {
        const MainDialog& main = *TheMainDialog();
        EXPECT_EQ(main.BitmapWidth, kWidth);
        EXPECT_EQ(main.BitmapHeight, kHeight);
        RECT client;
        GetClientRect(dialog, &client);
        // The bitmap is centred horizontally at the top of the client area.
        const int left = (client.right - kWidth) / 2;
        const std::vector<COLORREF>& q = GetParam().quarters;
        EXPECT_EQ(automation_.Pixel(dialog, left, 0), q[0]);
        EXPECT_EQ(automation_.Pixel(dialog, left + kWidth - 1, 0), q[1]);
        EXPECT_EQ(automation_.Pixel(dialog, left, kHeight - 1), q[2]);
        EXPECT_EQ(automation_.Pixel(dialog, left + kWidth - 1, kHeight - 1), q[3]);
        // The pixels just left and right of the bitmap differ from its edge colours, so the bitmap
        // is no wider than 40 pixels.
        EXPECT_NE(automation_.Pixel(dialog, left - 1, 0), q[0]);
        EXPECT_NE(automation_.Pixel(dialog, left + kWidth, 0), q[1]);
    });
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntroBitmapShown,
    testing::Values(
        DrawnCase{"WithFileHeader", Indexed(true, false, 8), kQuarterColors},
        DrawnCase{"WithoutFileHeader", Indexed(false, false, 8), kQuarterColors},
        DrawnCase{"CoreHeaderWithThreeByteColours", Indexed(true, true, 4), kQuarterColors},
        DrawnCase{"TwentyFourBitsThroughTheFixedPalette",
                  TrueColour(),
                  {RGB(224, 224, 192), RGB(224, 0, 192), RGB(96, 96, 128), RGB(0, 0, 0)}}),
    [](const auto& param) { return std::string(param.param.name); });

struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* message;
};

std::string SixteenBits() {
    Bmp b;
    b.width = kWidth;
    b.height = kHeight;
    b.bits = 16;
    // 40 * 20 pixels of 2 bytes each gives 1600 bytes.
    b.pixels = std::string(kWidth * kHeight * 2, '\x11');
    return b.Bytes();
}

std::string DamagedHeader() {
    std::string bytes = Indexed(true, false, 8).Bytes();
    bytes[14] = 99;  // an information header of 99 bytes does not exist
    return bytes;
}

class IntroBitmapRefused : public IntroMediaTest,
                           public testing::WithParamInterface<RefusedCase> {};

TEST_P(IntroBitmapRefused, WithItsMessageAndTheDialogLaidOutWithoutIt) {
    machine_.File("disk1/INTRO.BMP", GetParam().bytes);
    machine_.Script("[Allgemein]\nShowBitmap=1\nBitmapName=INTRO.BMP\n");
    // Pressing OK lets the run go on past the error.
    automation_.OnMessageBox("", [&](HWND box) { automation_.Press(box, IDOK); });
    RunAndInspect([&](HWND) {
        // Sizes of 0 mean the dialog was laid out with no bitmap.
        EXPECT_EQ(TheMainDialog()->BitmapWidth, 0);
        EXPECT_EQ(TheMainDialog()->BitmapHeight, 0);
    });
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The log holds the text JSON-escaped, so each backslash of the path appears twice.
    EXPECT_NE(messages[0].find(std::string("\"caption\":\"Error\",\"text\":\"") +
                               GetParam().message + "\""),
              std::string::npos)
        << messages[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntroBitmapRefused,
    testing::Values(RefusedCase{"SixteenBits", SixteenBits(), "CreatePalette() Failed"},
                    RefusedCase{"DamagedHeader", DamagedHeader(),
                                "A:\\\\INTRO.BMP is not a Legitimate DIB File!"}),
    [](const auto& param) { return std::string(param.param.name); });

// --- The video -----------------------------------------------------------------------------------

constexpr COLORREF kVideoBackground = RGB(0, 0, 64);

class IntroVideoTest : public IntroMediaTest {
  protected:
    void SetUp() override {
        IntroMediaTest::SetUp();
        machine_.File("disk1/FILM.AVI", riff_test::AviFile(160, 120, 25, 40000));  // 1 second
        machine_.File("disk1/INTRO.BMP", Indexed(true, false, 8).Bytes());
    }

    // What the install run does when the disk walk starts.
    static void StartVideo(HWND dialog) {
        // This opens the film from the installer directory and then toggles play on; VideoPlaying
        // starts false, so the toggle plays.
        InstallSession& session = TheMainDialog()->Session();
        OpenVideo(session, dialog, script::InstallerDirectory(session).c_str());
        PlayVideo(session.video, dialog, TRUE);
    }
    // The video of the run that is going on.
    static const IntroVideoState& Video() { return TheMainDialog()->Session().video; }

    static DWORD Position() {
        MCI_STATUS_PARMS status;
        status.dwItem = MCI_STATUS_POSITION;
        // The device is found under its file name, which shows the installer directory is A:.
        mciSendCommand(mciGetDeviceID("A:\\FILM.AVI"), MCI_STATUS, MCI_STATUS_ITEM,
                       reinterpret_cast<LPARAM>(&status));
        return status.dwReturn;
    }
};

TEST_F(IntroVideoTest, BesideTheControlsWithoutBitmapStoppedOnItsFirstFrameAfterTheEnd) {
    machine_.Script("[Allgemein]\nVideoName=FILM.AVI\n");
    RunAndInspect([&](HWND dialog) {
        RECT before;
        GetWindowRect(dialog, &before);
        RECT client;
        GetClientRect(dialog, &client);
        StartVideo(dialog);
        ASSERT_TRUE(presentation::VideoIsOpen(Video()));
        const RECT placed = presentation::VideoPlacement(Video());
        // This is PlaceVideo's arithmetic for a 160 x 120 film: 10 pixels right of the client area
        // and 10 down.
        EXPECT_EQ(placed, (RECT{client.right + 10, 10, client.right + 170, 130}));
        RECT after;
        GetWindowRect(dialog, &after);
        // The dialog grows by 160 + 2 * 10 = 180 pixels and keeps its left edge and height.
        EXPECT_EQ(after.Width(), before.Width() + 180);
        EXPECT_EQ(after.Height(), before.Height());
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(automation_.Pixel(dialog, placed.left + 80, placed.top + 60), kVideoBackground);
        EXPECT_TRUE(presentation::VideoIsPlaying(Video()));

        // 1100 ms is past the end of the film, so the end notification has arrived and the film is
        // back at position 0.
        automation_.AdvanceClock(1100);
        EXPECT_FALSE(presentation::VideoIsPlaying(Video()));
        EXPECT_EQ(Position(), 0u);
        // The window stays, and the video does not play again by itself.
        EXPECT_TRUE(IsWindowVisible(presentation::VideoWindowHandle(Video())));
        automation_.AdvanceClock(3000);
        EXPECT_EQ(Position(), 0u);
    });
    int notifications = 0;
    for (const auto& call : platform::StandInCalls())
        notifications += call.function == "MM_MCINOTIFY";
    // Only one MM_MCINOTIFY was posted, for the single play.
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(IntroVideoTest, OverTheBitmapAtTheTopLeftWithOne) {
    machine_.Script("[Allgemein]\nVideoName=FILM.AVI\nShowBitmap=1\nBitmapName=INTRO.BMP\n");
    RunAndInspect([&](HWND dialog) {
        RECT before;
        GetWindowRect(dialog, &before);
        StartVideo(dialog);
        ASSERT_TRUE(presentation::VideoIsOpen(Video()));
        // With a bitmap, VideoRect is never set, so the film stands at the client origin and the
        // dialog keeps its size.
        EXPECT_EQ(presentation::VideoPlacement(Video()), (RECT{}));
        RECT after;
        GetWindowRect(dialog, &after);
        EXPECT_EQ(after, before);
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        RECT video;
        GetWindowRect(presentation::VideoWindowHandle(Video()), &video);
        EXPECT_EQ(video, (RECT{origin.x, origin.y, origin.x + 160, origin.y + 120}));
        // It shows its frame in the bitmap's band at the top of the dialog.
        EXPECT_EQ(automation_.Pixel(dialog, 100, 60), kVideoBackground);
    });
}

TEST_F(IntroVideoTest, CloseOfTheDialogClosesTheVideoAndTheProbedDevice) {
    machine_.Script("[Allgemein]\nVideoName=FILM.AVI\n");
    bool seen = false;
    // This starts true, so the check fails if it never runs.
    bool videoOpenAfterClose = true;
    automation_.OnDialog("TESSARO", [&](HWND dialog) {
        if (seen) return;
        seen = true;
        StartVideo(dialog);
        // The open device count goes from 2 to 0 when the dialog closes, which covers both the
        // film and the probed device.
        EXPECT_EQ(platform::OpenMciDeviceCount(), 2);  // the probe's device and the film
        // The session goes with the run: its video is looked at once the close is handled.
        const InstallSession& session = TheMainDialog()->Session();
        SendMessage(dialog, WM_CLOSE, 0, 0);
        videoOpenAfterClose = presentation::VideoIsOpen(session.video);
    });
    machine_.Run();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(videoOpenAfterClose);
    EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
}

TEST_F(IntroVideoTest, WithoutTheDeviceNothingIsOpenedAndNothingShown) {
    machine_.Settings("[Devices]\navivideo=0\n");
    machine_.Script("[Allgemein]\nVideoName=FILM.AVI\n");
    RunAndInspect([&](HWND dialog) {
        // After the probe is refused, the script's video name is empty, so HandleVideoNotify and
        // the other video paths find no video.
        EXPECT_EQ(TheMainDialog()->Session().Script().VideoName, "");
        EXPECT_EQ(platform::OpenMciDeviceCount(), 0);
        for (HWND child = GetWindow(dialog, GW_CHILD); !IsNull(child);
             child = GetWindow(child, GW_HWNDNEXT)) {
            char name[32];
            GetClassName(child, name, sizeof name);
            // No child window of the video device's class exists.
            EXPECT_STRNE(name, "AVIVideo");
        }
    });
    EXPECT_TRUE(Messages().empty());
    // The probe asked and was refused; nothing else was sent to a device.
    for (const auto& call : platform::StandInCalls()) {
        if (call.function.rfind("MCI_", 0) != 0) continue;
        EXPECT_EQ(call.function, "MCI_OPEN");
        // Every MCI command sent was a refused open.
        EXPECT_NE(call.details.find("refused"), std::string::npos) << call.details;
    }
}

}  // namespace

}  // namespace installer::ui::presentation
