// The display window of the video stand-in: no decoding, the current frame is shown as a plain
// box with the file's name and the frame number, so a person or a snapshot sees where it stands.
#include <cstdio>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/machine/video_device.h"
#include "platform/user/module.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace platform::mci {
namespace {

constexpr const char* kClassName = "AVIVideo";
constexpr COLORREF kFrameBackground = RGB(0, 0, 64);
constexpr COLORREF kFrameInk = RGB(255, 255, 255);

// Keeps what follows the last backslash, colon or slash, so "C:\VIDEO\INTRO.AVI" gives
// "INTRO.AVI". A path with none of them comes back whole, and an empty element gives an empty
// name.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("\\:/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Draws the whole client area: a filled background, a one-pixel outline, then the file name and
// "frame/total" text when a device owns the window.
void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH background = CreateSolidBrush(kFrameBackground);
    FillRect(dc, &client, background);
    DeleteObject(background);
    HPEN ink = CreatePen(PS_SOLID, 1, kFrameInk);
    const HPEN oldPen = SelectObject(dc, ink);
    // The hollow stock brush lets Rectangle draw only the outline over the fill. The old pen and
    // brush are selected back before the pen is deleted.
    const HBRUSH oldBrush = SelectObject(dc, HandleCast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(ink);
    // A window with no open device, for example while the device is being closed, still gets its
    // box but no text.
    if (const VideoDevice* device = DeviceOfWindow(hwnd)) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kFrameInk);
        const std::string name = BaseName(device->element);
        TextOut(dc, 4, 2, name.c_str(), static_cast<int>(name.size()));
        char frame[32];
        // Prints the current frame against the header's total, for example "12/300".
        std::snprintf(frame, sizeof frame, "%lu/%lu",
                      static_cast<unsigned long>(device->CurrentFrame()),
                      static_cast<unsigned long>(device->avi.totalFrames));
        TextOut(dc, 4, 18, frame, static_cast<int>(std::char_traits<char>::length(frame)));
    }
    EndPaint(hwnd, &paint);
}

LRESULT VideoWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            // Returning 1 skips the erase, since Paint fills the whole client area itself.
            return 1;  // the frame covers the whole window
        case WM_DESTROY:
            // Clears the device's handle so it never refers to a destroyed window.
            if (VideoDevice* device = DeviceOfWindow(hwnd)) device->window = HWND{};
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The driver's module and its window class, made once per process (classes outlive task resets).
HINSTANCE DriverInstance() {
    // The static makes AddModule run once. The class is registered only when GetClassInfo does not
    // find it, so later calls reuse it.
    static const HINSTANCE instance = AddModule("MCIAVI", "C:\\WINDOWS\\SYSTEM\\MCIAVI.DRV", {});
    WNDCLASS existing;
    if (!GetClassInfo(instance, kClassName, &existing)) {
        WNDCLASS wc;
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = &VideoWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = kClassName;
        RegisterClass(&wc);
    }
    return instance;
}

}  // namespace

HWND CreateVideoWindow(const VideoDevice& device, HWND parent, DWORD style) {
    const HINSTANCE instance = DriverInstance();
    // Without a parent, WS_CHILD is swapped for WS_POPUP so the window becomes top-level.
    if (IsNull(parent)) style = (style & ~WS_CHILD) | WS_POPUP;
    const std::string title = BaseName(device.element);
    // The window is sized from the AVI header's frame width and height and placed at (0, 0).
    return CreateWindow(kClassName, title.c_str(), style, 0, 0, static_cast<int>(device.avi.width),
                        static_cast<int>(device.avi.height), parent, HMENU{}, instance, nullptr);
}

}  // namespace platform::mci
