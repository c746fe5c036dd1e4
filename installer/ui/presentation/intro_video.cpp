// The video of the installation: an AVI file played by the MCI digital-video device in a child
// window of the main dialog while the disks are walked. One video per program run; its state is
// program-wide.
#include <cstdio>
#include <string>

#include "installer/state/install_session.h"
#include "installer/ui/presentation/presentation.h"
#include "platform/machine/mci.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace installer::ui::presentation {

namespace {

// The video file's path holds 255 characters at most.
constexpr std::size_t kVideoPathLimit = 255;
// These flags make MCI_OPEN read the file name, the parent window and the window style from the
// block, which OpenVideo fills as lpstrElementName, hWndParent and dwStyle. The device type is not
// given, so the device is chosen from the file.
constexpr DWORD kOpenFlags = MCI_OPEN_ELEMENT | MCI_DGV_OPEN_PARENT | MCI_DGV_OPEN_WS;
// Gap between the dialog's controls and the video, and around the video.
constexpr int kVideoGap = 10;

using VideoState = IntroVideoState;

// MCI commands take the address of their parameter block as the last argument. The block is a
// local of the caller and is read or filled during the call, so it must not be a temporary that
// ends before mciSendCommand returns.
template <class Parms>
LPARAM Block(Parms& parms) {
    return reinterpret_cast<LPARAM>(&parms);
}

// Sizes the video window to the film's source rectangle. Without a bitmap, it also puts the video
// to the right of the owner's controls and widens the owner once. For example, a 160 x 120 film in
// a client area whose right edge is R gives VideoRect (R+10, 10, R+170, 130), and the owner grows
// by 160 + 2 * 10 = 180 pixels.
void PlaceVideo(const InstallSession& session, VideoState& video, HWND owner) {
    // Without an open device there is no source size to ask for.
    if (!video.VideoOpen) return;
    RECT client;
    RECT window;
    GetClientRect(owner, &client);
    GetWindowRect(owner, &window);
    MCI_DGV_RECT_PARMS where;
    mciSendCommand(video.VideoDevice, MCI_WHERE, MCI_DGV_WHERE_SOURCE, Block(where));
    // For MCI_WHERE, MCI reports the width and height in right and bottom, so they are read as the
    // size.
    const int width = where.rc.right;
    const int height = where.rc.bottom;
    // WidenedOwner keeps a second OpenVideo on the same owner from widening it again; that later
    // open reuses the VideoRect placed the first time. With a bitmap, VideoRect is left as it is,
    // so the video stands wherever that rectangle already says (the top left corner when it was
    // never set).
    if (session.Script().ShowBitmap == 0 && video.WidenedOwner != owner) {
        video.VideoRect.left = client.right + kVideoGap;
        video.VideoRect.top = client.top + kVideoGap;
        video.VideoRect.right = video.VideoRect.left + width;
        video.VideoRect.bottom = video.VideoRect.top + height;
        // The owner is moved without repainting here; OpenVideo invalidates and updates it after
        // placement.
        MoveWindow(owner, window.left, window.top, window.Width() + width + 2 * kVideoGap,
                   window.Height(), FALSE);
        video.WidenedOwner = owner;
    }
    // The window takes only its position from VideoRect; its size is always the source size just
    // asked for.
    MoveWindow(video.VideoWindow, video.VideoRect.left, video.VideoRect.top, width, height, TRUE);
}

}  // namespace

// Builds `directory\VideoName` into 256 bytes, and snprintf cuts anything longer to 255
// characters. A null directory gives `\VideoName`. After a refused open, the message box is shown
// and VideoOpen stays false; the owner is repainted in both outcomes.
void OpenVideo(InstallSession& session, HWND owner, const char* directory) {
    VideoState& video = session.video;
    char path[kVideoPathLimit + 1];
    std::snprintf(path, sizeof path, "%s\\%s", directory ? directory : "",
                  session.Script().VideoName.c_str());
    // A video still open is closed first, so its device is not left behind when the new device ID
    // replaces it.
    if (video.VideoOpen) CloseVideo(video, owner);

    MCI_DGV_OPEN_PARMS open;
    open.lpstrElementName = path;
    open.dwStyle = WS_CHILD;
    open.hWndParent = owner;
    if (mciSendCommand(0, MCI_OPEN, kOpenFlags, Block(open)) != 0) {
        MessageBox(owner, "Unable to open Movie", nullptr, MB_ICONEXCLAMATION);
        video.VideoOpen = false;
    } else {
        video.VideoDevice = open.wDeviceID;
        video.VideoOpen = true;
        MCI_DGV_WINDOW_PARMS show;
        show.nCmdShow = SW_SHOW;
        // The device's window is shown before its handle is asked for and placed.
        mciSendCommand(video.VideoDevice, MCI_WINDOW, MCI_DGV_WINDOW_STATE, Block(show));
        MCI_STATUS_PARMS status;
        status.dwItem = MCI_DGV_STATUS_HWND;
        mciSendCommand(video.VideoDevice, MCI_STATUS, MCI_STATUS_ITEM, Block(status));
        // The device returns its window handle in the low word of dwReturn.
        video.VideoWindow = HandleFromWord<HWND>(LOWORD(status.dwReturn));
        PlaceVideo(session, video, owner);
    }
    InvalidateRect(owner, nullptr, FALSE);
    UpdateWindow(owner);
}

// When `toggle` is nonzero, each call flips between play and pause; when it is 0, the call always
// pauses. Play has no from or to flags, so it runs from the current position to the end.
// MCI_NOTIFY with the owner in dwCallback makes the device post MM_MCINOTIFY to that window when
// play ends.
void PlayVideo(VideoState& video, HWND owner, BOOL toggle) {
    video.VideoPlaying = toggle ? !video.VideoPlaying : false;
    if (video.VideoPlaying) {
        MCI_PLAY_PARMS play;
        play.dwCallback = MAKELONG(HandleWord(owner), 0);
        mciSendCommand(video.VideoDevice, MCI_PLAY, MCI_NOTIFY, Block(play));
    } else {
        mciSendCommand(video.VideoDevice, MCI_PAUSE, 0, 0);
    }
}

// Only a successful end counts; other notification codes leave the state alone. The empty
// VideoName check covers a run whose script lost its video. Seeking to the start leaves the video
// paused on its first frame, and nothing starts it again.
void HandleVideoNotify(InstallSession& session, WPARAM code) {
    if (session.Script().VideoName.empty() || code != MCI_NOTIFY_SUCCESSFUL) return;
    VideoState& video = session.video;
    video.VideoPlaying = false;
    MCI_SEEK_PARMS seek;
    mciSendCommand(video.VideoDevice, MCI_SEEK, MCI_SEEK_TO_START, Block(seek));
}

// VideoRect and WidenedOwner are kept, so reopening on the same owner neither widens it again nor
// loses the placement. The owner is erased so that the area where the video stood is repainted.
void CloseVideo(VideoState& video, HWND owner) {
    mciSendCommand(video.VideoDevice, MCI_CLOSE, 0, 0);
    video.VideoPlaying = false;
    video.VideoOpen = false;
    video.VideoWindow = HWND{};
    InvalidateRect(owner, nullptr, TRUE);
    UpdateWindow(owner);
}

void CloseVideoDevice() {
    // mciGetDeviceID returns 0 when no device of that name is open, and then nothing is sent.
    const MCIDEVICEID device = mciGetDeviceID("avivideo");
    if (device != 0) mciSendCommand(device, MCI_CLOSE, 0, 0);
}

bool VideoIsOpen(const VideoState& video) {
    return video.VideoOpen;
}

bool VideoIsPlaying(const VideoState& video) {
    return video.VideoPlaying;
}

// Gives a null handle while no video is open, even if VideoWindow still holds an old value.
HWND VideoWindowHandle(const VideoState& video) {
    return video.VideoOpen ? video.VideoWindow : HWND{};
}

RECT VideoPlacement(const VideoState& video) {
    return video.VideoRect;
}

}  // namespace installer::ui::presentation
