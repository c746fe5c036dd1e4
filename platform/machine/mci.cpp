// The MCI command dispatcher and the AVI video device stand-in. Play runs on the layer's clock:
// a timer of the task, due when the frames to play have had their time, ends it and posts
// MM_MCINOTIFY to the callback window. Devices belong to the machine: a new machine starts with
// none open.
#include "platform/machine/mci.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "platform/base/codepage.h"
#include "platform/machine/device_settings.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/multimedia_log.h"
#include "platform/machine/video_device.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"

namespace platform::mci {
namespace {

// The type name that an open by type must match (compared without case), and the name a device
// opened by type alone is given.
constexpr const char* kDeviceType = "avivideo";
// The device id that, with MCI_CLOSE, closes every open device of the machine at once.
constexpr MCIDEVICEID kAllDevices = 0xFFFF;

// The open devices belong to the machine.
using Devices = OpenDevices;

// The devices live in the current machine's session, so after a change of machine this returns an
// empty set whose ids start again at 1.
Devices& TheDevices() {
    return CurrentMachineSession().mciDevices;
}

// For the log: "0x" and at least four uppercase hex digits, e.g. 0x0806 for MCI_PLAY; larger
// values get more digits.
std::string Hex(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", value);
    return buffer;
}

// For the log: the text in double quotes, or the word null for a null pointer.
std::string Quoted(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : std::string("null");
}

// Every parameter block begins with dwCallback, so any block can be read through
// MCI_GENERIC_PARMS; the window handle is rebuilt from its low word alone. `param` must not be 0.
HWND CallbackWindow(LPARAM param) {
    return HandleFromWord<HWND>(
        LOWORD(reinterpret_cast<const MCI_GENERIC_PARMS*>(param)->dwCallback));
}

// Posts rather than sends, so the callback window sees the notification from its queue after the
// current call returns; lParam's low word is the device id.
void Notify(HWND window, WPARAM code, MCIDEVICEID id) {
    LogStandInCall("MM_MCINOTIFY", "device " + std::to_string(id) + ", code " +
                                       std::to_string(code) + " to window " +
                                       Hex(HandleWord(window)));
    PostMessage(window, MM_MCINOTIFY, code, MAKELPARAM(id, 0));
}

// A pending play notification that will not come: `code` tells why (aborted or superseded).
void DropPendingNotify(VideoDevice& device, WPARAM code) {
    // Only a play started with MCI_NOTIFY leaves a notification pending; clearing the flag before
    // posting keeps it to one notification per play.
    if (!device.notifyPending) return;
    device.notifyPending = false;
    Notify(device.notifyWindow, code, device.id);
}

void Repaint(const VideoDevice& device) {
    if (!IsNull(device.window)) InvalidateRect(device.window, nullptr, FALSE);
}

// A playing device freezes its position at the frame the clock has reached and loses its timer, so
// PlayEnded no longer matches it; a paused or stopped device only changes mode.
void StopPlay(VideoDevice& device, Mode mode) {
    if (device.mode == Mode::kPlaying) {
        device.position = device.CurrentFrame();
        KillTimer(HWND{}, device.timer);
        device.timer = 0;
    }
    device.mode = mode;
    Repaint(device);
}

// Declared ahead because Play hands its address to SetTimer.
void PlayEnded(HWND, UINT, UINT timerId, DWORD);

// Rounds up to whole milliseconds: 15 frames at 66667 microseconds each are 1000005 microseconds,
// so 1001 ms. The 64-bit product cannot overflow, and the result is capped at 0x7FFFFFFF.
DWORD PlayTimeMs(const VideoDevice& device, DWORD frames) {
    const std::uint64_t ms =
        (static_cast<std::uint64_t>(frames) * device.avi.microSecPerFrame + 999) / 1000;
    return static_cast<DWORD>(std::min<std::uint64_t>(ms, 0x7FFFFFFF));
}

MCIERROR Open(DWORD flags, LPARAM param) {
    auto* parms = reinterpret_cast<MCI_OPEN_PARMS*>(param);
    std::string details;
    if (flags & MCI_OPEN_TYPE) details += "type " + Quoted(parms->lpstrDeviceType) + " ";
    if (flags & MCI_OPEN_ELEMENT) details += "element " + Quoted(parms->lpstrElementName) + " ";
    HWND parent{};
    DWORD style = WS_CHILD;
    // The digital-video fields are read only when one of their flags is set, since a plain
    // MCI_OPEN_PARMS block does not have them; otherwise the window is a child with no parent.
    if (flags & (MCI_DGV_OPEN_PARENT | MCI_DGV_OPEN_WS)) {
        const auto* dgv = reinterpret_cast<const MCI_DGV_OPEN_PARMS*>(param);
        if (flags & MCI_DGV_OPEN_PARENT) {
            parent = dgv->hWndParent;
            details += "parent " + Hex(HandleWord(parent)) + " ";
        }
        if (flags & MCI_DGV_OPEN_WS) style = dgv->dwStyle;
    }
    // Each refusal logs the details gathered so far with its reason and error number; until the id
    // is taken, a refusal leaves the devices and the id counter unchanged.
    auto refuse = [&](MCIERROR error, const std::string& why) {
        LogStandInCall("MCI_OPEN",
                       details + "refused: " + why + " (" + std::to_string(error) + ")");
        return error;
    };
    const bool byType = (flags & MCI_OPEN_TYPE) != 0;
    const bool byElement = (flags & MCI_OPEN_ELEMENT) != 0;
    if (!byType && !byElement) return refuse(MCIERR_MISSING_PARAMETER, "no device type or element");
    // A null type is refused like a wrong one.
    if (byType && (!parms->lpstrDeviceType ||
                   !codepage::AnsiEqualNoCase(parms->lpstrDeviceType, kDeviceType)))
        return refuse(MCIERR_INVALID_DEVICE_NAME, "no such device");
    std::string element;
    if (byElement) {
        element = parms->lpstrElementName ? parms->lpstrElementName : "";
        // The extension runs from the last dot: "CLIP.AVI" gives ".AVI", which matches; a name
        // with no dot never matches. The extension is checked only when no type was given, and
        // picks the device in its place.
        const auto dot = element.rfind('.');
        const bool avi =
            dot != std::string::npos && codepage::AnsiEqualNoCase(element.substr(dot), ".avi");
        if (!byType && (!avi || !MachineHasVideoDevice()))
            return refuse(MCIERR_EXTENSION_NOT_FOUND, "no device for this file name");
    }
    // A type that names the device is refused too when the machine has no video device.
    if (!MachineHasVideoDevice()) return refuse(MCIERR_INVALID_DEVICE_NAME, "no such device");

    Devices& devices = TheDevices();
    VideoDevice device;
    // The name is the alias when one is given, else the element as written, else "avivideo"; a
    // second open by type alone is therefore refused with MCIERR_DEVICE_OPEN while the first is
    // open.
    if ((flags & MCI_OPEN_ALIAS) && parms->lpstrAlias)
        device.name = parms->lpstrAlias;
    else
        device.name = byElement ? element : kDeviceType;
    for (const auto& [id, other] : devices.open)
        if (codepage::AnsiEqualNoCase(other.name, device.name))
            return refuse(MCIERR_DEVICE_OPEN, "a device of that name is open");
    if (byElement) {
        // Only the file's head is read, for its header: a file that cannot be read is "not found",
        // a head that does not parse is "not an AVI file".
        const auto head = ReadFileHead(element);
        if (!head) return refuse(MCIERR_FILE_NOT_FOUND, "file not found");
        const auto avi = ParseAviHeader(*head);
        if (!avi) return refuse(MCIERR_INVALID_FILE, "not an AVI file");
        device.element = element;
        device.avi = *avi;
    }
    // Ids come from a counter of the machine's session and are not handed out twice within it.
    device.id = devices.nextId++;
    // Only a device with an element gets a display window, made with the parent and style of the
    // open block.
    if (byElement) {
        device.window = CreateVideoWindow(device, parent, style);
        if (IsNull(device.window)) return refuse(MCIERR_CANNOT_LOAD_DRIVER, "no display window");
    }
    parms->wDeviceID = device.id;
    // The style is logged as one eight-digit hex number: WS_CHILD gives "0x4000" and "0000", so
    // "0x40000000".
    if (byElement)
        details += "style " + Hex(HIWORD(style)) + Hex(LOWORD(style)).substr(2) + ": " +
                   std::to_string(device.avi.width) + " x " + std::to_string(device.avi.height) +
                   ", " + std::to_string(device.avi.totalFrames) + " frames, " +
                   std::to_string(device.avi.LengthMs()) + " ms, window " +
                   Hex(HandleWord(device.window)) + ", ";
    LogStandInCall("MCI_OPEN", details + "device " + std::to_string(device.id));
    devices.open.emplace(device.id, std::move(device));
    return 0;
}

MCIERROR Close(VideoDevice& device) {
    LogStandInCall("MCI_CLOSE", "device " + std::to_string(device.id));
    StopPlay(device, Mode::kStopped);
    DropPendingNotify(device, MCI_NOTIFY_ABORTED);
    const HWND window = device.window;
    const MCIDEVICEID id = device.id;
    // The id and window were copied first because erasing destroys the object `device` refers to;
    // the window is destroyed only if it still exists, since it may already be gone.
    TheDevices().open.erase(id);  // `device` is gone from here on
    if (!IsNull(window) && IsWindow(window)) DestroyWindow(window);
    return 0;
}

MCIERROR Play(VideoDevice& device, DWORD flags, LPARAM param) {
    const auto* parms = reinterpret_cast<const MCI_PLAY_PARMS*>(param);
    // A play without MCI_FROM starts where the device is: the clock's frame while playing, else
    // the stored position, so a paused device resumes where it paused. A null block leaves both
    // ends at their defaults.
    DWORD from = device.mode == Mode::kPlaying ? device.CurrentFrame() : device.position;
    DWORD to = device.avi.totalFrames;
    if (parms && (flags & MCI_FROM)) from = parms->dwFrom;
    if (parms && (flags & MCI_TO)) to = parms->dwTo;
    // The range is checked before anything changes: from 10 to 5 fails and leaves a running play
    // untouched; from equal to to is allowed and plays no frames.
    if (from > device.avi.totalFrames || to > device.avi.totalFrames || from > to)
        return MCIERR_OUTOFRANGE;
    StopPlay(device, Mode::kStopped);
    // The old play's notification is superseded when the new play asks for one, aborted otherwise.
    if (device.notifyPending)
        DropPendingNotify(device,
                          (flags & MCI_NOTIFY) ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
    device.mode = Mode::kPlaying;
    device.playFrom = from;
    device.playTo = to;
    // playStart, playFrom and playTo are what CurrentFrame and PlayEnded compute from.
    device.playStart = GetTickCount();
    if (flags & MCI_NOTIFY) {
        device.notifyWindow = CallbackWindow(param);
        device.notifyPending = true;
    }
    // The period is clamped to 1..65535 ms: a play of no frames still ends through PlayEnded after
    // 1 ms, and a play of 100000 ms first waits 65535 ms.
    const DWORD ms = PlayTimeMs(device, to - from);
    device.timer =
        SetTimer(HWND{}, 0, static_cast<UINT>(std::clamp<DWORD>(ms, 1, 0xFFFF)), &PlayEnded);
    LogStandInCall(
        "MCI_PLAY",
        "device " + std::to_string(device.id) + ", frames " + std::to_string(from) + " to " +
            std::to_string(to) + ", " + std::to_string(ms) + " ms" +
            ((flags & MCI_NOTIFY) ? ", notify " + Hex(HandleWord(device.notifyWindow)) : ""));
    // The device shows its window when it starts to play.
    if (!IsNull(device.window) && !IsWindowVisible(device.window))
        ShowWindow(device.window, SW_SHOW);
    Repaint(device);
    return 0;
}

// The timers belong to the task and have no window, so the timer id is the only link back to the
// device.
void PlayEnded(HWND, UINT, UINT timerId, DWORD) {
    for (auto& [id, device] : TheDevices().open) {
        if (device.mode != Mode::kPlaying || device.timer != timerId) continue;
        // The timer is killed at once because a timer repeats; each turn arms a new one if needed.
        KillTimer(HWND{}, timerId);
        device.timer = 0;
        // A play longer than the longest timer period (65535 ms) takes another turn.
        const DWORD elapsed = GetTickCount() - device.playStart;
        const DWORD total = PlayTimeMs(device, device.playTo - device.playFrom);
        if (elapsed < total) {
            device.timer = SetTimer(
                HWND{}, 0, static_cast<UINT>(std::min<DWORD>(total - elapsed, 0xFFFF)), &PlayEnded);
            return;
        }
        device.timer = 0;
        // At the end the position is exactly playTo, not the clock's estimate.
        device.position = device.playTo;
        device.mode = Mode::kStopped;
        Repaint(device);
        LogStandInCall("MCI_PLAY", "device " + std::to_string(id) + " reached frame " +
                                       std::to_string(device.position));
        if (device.notifyPending) {
            device.notifyPending = false;
            Notify(device.notifyWindow, MCI_NOTIFY_SUCCESSFUL, id);
        }
        return;
    }
    // A timer that matches no playing device is only killed.
    KillTimer(HWND{}, timerId);
}

MCIERROR Seek(VideoDevice& device, DWORD flags, LPARAM param) {
    DWORD to = 0;
    // Start wins over end and end over MCI_TO; seeking to totalFrames, the end, is in range.
    if (flags & MCI_SEEK_TO_START)
        to = 0;
    else if (flags & MCI_SEEK_TO_END)
        to = device.avi.totalFrames;
    else if ((flags & MCI_TO) && param)
        to = reinterpret_cast<const MCI_SEEK_PARMS*>(param)->dwTo;
    else
        return MCIERR_MISSING_PARAMETER;
    if (to > device.avi.totalFrames) return MCIERR_OUTOFRANGE;
    // A seek always leaves the device stopped, also when it was paused, and aborts a pending play
    // notification.
    StopPlay(device, Mode::kStopped);
    DropPendingNotify(device, MCI_NOTIFY_ABORTED);
    device.position = to;
    Repaint(device);
    LogStandInCall("MCI_SEEK",
                   "device " + std::to_string(device.id) + " to frame " + std::to_string(to));
    return 0;
}

MCIERROR Status(VideoDevice& device, DWORD flags, LPARAM param) {
    // `param` is not null here, since mciSendCommand refuses MCI_STATUS without a block.
    if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
    auto* parms = reinterpret_cast<MCI_STATUS_PARMS*>(param);
    // A device opened without an element answers only the mode.
    if (device.element.empty() && parms->dwItem != MCI_STATUS_MODE)
        return MCIERR_UNSUPPORTED_FUNCTION;
    switch (parms->dwItem) {
        case MCI_STATUS_LENGTH:
            parms->dwReturn = device.avi.totalFrames;
            break;
        case MCI_STATUS_POSITION:
            // While playing, the position comes from the clock, so it advances between calls
            // without any timer.
            parms->dwReturn =
                device.mode == Mode::kPlaying ? device.CurrentFrame() : device.position;
            break;
        case MCI_STATUS_MODE:
            parms->dwReturn = device.mode == Mode::kPlaying  ? MCI_MODE_PLAY
                              : device.mode == Mode::kPaused ? MCI_MODE_PAUSE
                                                             : MCI_MODE_STOP;
            break;
        case MCI_DGV_STATUS_HWND:
            parms->dwReturn = HandleWord(device.window);
            break;
        default:
            return MCIERR_UNSUPPORTED_FUNCTION;
    }
    LogStandInCall("MCI_STATUS", "device " + std::to_string(device.id) + ", item " +
                                     Hex(parms->dwItem) + ": " + std::to_string(parms->dwReturn));
    return 0;
}

MCIERROR Window(VideoDevice& device, DWORD flags, LPARAM param) {
    // `param` is not null here, since mciSendCommand refuses MCI_WINDOW without a block.
    if (IsNull(device.window)) return MCIERR_UNSUPPORTED_FUNCTION;
    const auto* parms = reinterpret_cast<const MCI_DGV_WINDOW_PARMS*>(param);
    if (!(flags & (MCI_DGV_WINDOW_STATE | MCI_DGV_WINDOW_TEXT))) return MCIERR_MISSING_PARAMETER;
    std::string details = "device " + std::to_string(device.id);
    if (flags & MCI_DGV_WINDOW_STATE) {
        ShowWindow(device.window, parms->nCmdShow);
        details += ", show " + std::to_string(parms->nCmdShow);
    }
    // A text flag with a null text is skipped, and the command still succeeds.
    if ((flags & MCI_DGV_WINDOW_TEXT) && parms->lpstrText) {
        SetWindowText(device.window, parms->lpstrText);
        details += ", text " + Quoted(parms->lpstrText);
    }
    LogStandInCall("MCI_WINDOW", details);
    return 0;
}

MCIERROR Where(VideoDevice& device, DWORD flags, LPARAM param) {
    if (device.element.empty()) return MCIERR_UNSUPPORTED_FUNCTION;
    auto* parms = reinterpret_cast<MCI_DGV_RECT_PARMS*>(param);
    // The source, the AVI frame size, wins when several flags are given; the destination and the
    // window both report the window's client size.
    if (flags & MCI_DGV_WHERE_SOURCE) {
        parms->rc =
            RECT{0, 0, static_cast<int>(device.avi.width), static_cast<int>(device.avi.height)};
    } else if (flags & (MCI_DGV_WHERE_DESTINATION | MCI_DGV_WHERE_WINDOW)) {
        if (IsNull(device.window)) return MCIERR_UNSUPPORTED_FUNCTION;
        RECT r;
        GetClientRect(device.window, &r);
        // The origin is always 0,0, so right and bottom carry the width and height.
        parms->rc = RECT{0, 0, r.Width(), r.Height()};
    } else {
        return MCIERR_MISSING_PARAMETER;
    }
    LogStandInCall("MCI_WHERE", "device " + std::to_string(device.id) + ": " +
                                    std::to_string(parms->rc.right) + " x " +
                                    std::to_string(parms->rc.bottom));
    return 0;
}

MCIERROR Dispatch(VideoDevice& device, UINT message, DWORD flags, LPARAM param) {
    switch (message) {
        case MCI_PLAY:
            return Play(device, flags, param);
        case MCI_PAUSE:
        case MCI_STOP:
            // Pause and stop differ only in the mode they leave; both freeze the position and
            // abort a pending notification, and a later play resumes from that position in either
            // case.
            StopPlay(device, message == MCI_PAUSE ? Mode::kPaused : Mode::kStopped);
            DropPendingNotify(device, MCI_NOTIFY_ABORTED);
            LogStandInCall(message == MCI_PAUSE ? "MCI_PAUSE" : "MCI_STOP",
                           "device " + std::to_string(device.id) + " at frame " +
                               std::to_string(device.position));
            return 0;
        case MCI_SEEK:
            return Seek(device, flags, param);
        case MCI_STATUS:
            return Status(device, flags, param);
        case MCI_WINDOW:
            return Window(device, flags, param);
        case MCI_WHERE:
            return Where(device, flags, param);
        default:
            // MCI_OPEN and MCI_CLOSE never arrive here; mciSendCommand handles them itself.
            return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

// The commands whose handlers read their block without checking for null; play and seek check for
// it themselves.
bool NeedsParameterBlock(UINT message) {
    return message == MCI_OPEN || message == MCI_STATUS || message == MCI_WINDOW ||
           message == MCI_WHERE;
}

}  // namespace

DWORD VideoDevice::CurrentFrame() const {
    if (mode != Mode::kPlaying) return position;
    // A rate of zero makes the play count as already at its end.
    if (avi.microSecPerFrame == 0) return playTo;
    const std::uint64_t frames =
        static_cast<std::uint64_t>(GetTickCount() - playStart) * 1000 / avi.microSecPerFrame;
    return static_cast<DWORD>(std::min<std::uint64_t>(playFrom + frames, playTo));
}

VideoDevice* DeviceOfWindow(HWND hwnd) {
    // A linear search of the open devices; nullptr when the window belongs to none of them.
    for (auto& [id, device] : TheDevices().open)
        if (device.window == hwnd) return &device;
    return nullptr;
}

}  // namespace platform::mci

using platform::mci::TheDevices;

MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, LPARAM param) {
    using namespace platform::mci;
    if (!param && NeedsParameterBlock(message)) return MCIERR_NULL_PARAMETER_BLOCK;
    MCIERROR result = 0;
    MCIDEVICEID notifyId = deviceId;
    if (message == MCI_OPEN) {
        result = Open(flags, param);
        // An open notifies with the id of the new device, not the 0 passed in.
        if (result == 0) notifyId = reinterpret_cast<const MCI_OPEN_PARMS*>(param)->wDeviceID;
    } else if (message == MCI_CLOSE && deviceId == kAllDevices) {
        // The ids are copied first because Close erases its device from the map, which would break
        // a loop over it.
        std::vector<MCIDEVICEID> ids;
        for (const auto& [id, device] : TheDevices().open) ids.push_back(id);
        for (MCIDEVICEID id : ids) Close(TheDevices().open.at(id));
    } else {
        auto& open = TheDevices().open;
        const auto it = open.find(deviceId);
        if (it == open.end()) {
            // An unknown id is logged and refused without any notification.
            platform::LogStandInCall("mciSendCommand", "message " + Hex(message) + " to device " +
                                                           std::to_string(deviceId) +
                                                           ": no such device");
            return MCIERR_INVALID_DEVICE_ID;
        }
        result =
            message == MCI_CLOSE ? Close(it->second) : Dispatch(it->second, message, flags, param);
    }
    // Commands that are done when they return notify at once; play notifies at its end.
    if (result == 0 && (flags & MCI_NOTIFY) && message != MCI_PLAY && param)
        Notify(CallbackWindow(param), MCI_NOTIFY_SUCCESSFUL, notifyId);
    return result;
}

// The first match in id order; 0 can mean only "none", since ids start at 1.
MCIDEVICEID mciGetDeviceID(const char* deviceName) {
    if (!deviceName) return 0;
    for (const auto& [id, device] : TheDevices().open)
        if (codepage::AnsiEqualNoCase(device.name, deviceName)) return id;
    return 0;
}

namespace platform {

bool MachineHasVideoDevice() {
    // The device is present unless the machine's device settings turn it off.
    return MachineDeviceSetting("avivideo").value_or(true);
}

int OpenMciDeviceCount() {
    // Counts only the current machine's devices.
    return static_cast<int>(mci::TheDevices().open.size());
}

}  // namespace platform
