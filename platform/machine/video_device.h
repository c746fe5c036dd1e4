// Internal to the MCI stand-in: the state of an open device and its display window.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/machine/mci.h"
#include "platform/machine/riff_headers.h"

namespace platform::mci {

enum class Mode { kStopped, kPlaying, kPaused };

struct VideoDevice {
    MCIDEVICEID id = 0;
    std::string name;     // what mciGetDeviceID finds it by
    std::string element;  // the AVI file's DOS path; empty for the device opened by type
    AviInfo avi;
    HWND window{};
    Mode mode = Mode::kStopped;
    DWORD position = 0;  // frame, while not playing
    // While playing: from which frame at which tick, up to which frame.
    DWORD playFrom = 0;
    DWORD playStart = 0;
    DWORD playTo = 0;
    UINT timer = 0;  // the layer's timer that ends the play
    HWND notifyWindow{};
    bool notifyPending = false;

    // The frame shown now (moves on with the clock while playing).
    DWORD CurrentFrame() const;
};

// The open device whose display window is `hwnd`; null when none.
VideoDevice* DeviceOfWindow(HWND hwnd);

// Creates the display window of `device`: a child of `parent` with `style` (a top-level window
// when `parent` is null), of the video's frame size at (0, 0), hidden unless the style says
// WS_VISIBLE. Null when it cannot be made.
HWND CreateVideoWindow(const VideoDevice& device, HWND parent, DWORD style);

}  // namespace platform::mci
