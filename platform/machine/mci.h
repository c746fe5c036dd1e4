// The Media Control Interface of the simulated machine: mciSendCommand with the command messages,
// flags and parameter blocks of Windows 3.1 and its digital-video extension, for the one device
// the machine offers, the AVI video player "avivideo". The device is a stand-in: it reads the AVI
// file's header for the frame size, rate and count, shows the current frame as a plain box in its
// window, plays on the layer's clock and posts MM_MCINOTIFY to the callback window when play ends.
// A machine without the device ([Devices] avivideo=0 in machine.ini) refuses to open it.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

using MCIERROR = DWORD;
using MCIDEVICEID = UINT;

// --- Command messages ----------------------------------------------------------------------------
inline constexpr UINT MCI_OPEN = 0x0803;
inline constexpr UINT MCI_CLOSE = 0x0804;
inline constexpr UINT MCI_PLAY = 0x0806;
inline constexpr UINT MCI_SEEK = 0x0807;
inline constexpr UINT MCI_STOP = 0x0808;
inline constexpr UINT MCI_PAUSE = 0x0809;
inline constexpr UINT MCI_STATUS = 0x0814;
inline constexpr UINT MCI_WINDOW = 0x0841;
inline constexpr UINT MCI_WHERE = 0x0843;

// --- Flags ---------------------------------------------------------------------------------------
inline constexpr DWORD MCI_NOTIFY = 0x00000001;
inline constexpr DWORD MCI_WAIT = 0x00000002;
inline constexpr DWORD MCI_FROM = 0x00000004;
inline constexpr DWORD MCI_TO = 0x00000008;
inline constexpr DWORD MCI_OPEN_SHAREABLE = 0x00000100;
inline constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
inline constexpr DWORD MCI_OPEN_ALIAS = 0x00000400;
inline constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
inline constexpr DWORD MCI_SEEK_TO_START = 0x00000100;
inline constexpr DWORD MCI_SEEK_TO_END = 0x00000200;
inline constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
inline constexpr DWORD MCI_DGV_OPEN_WS = 0x00010000;
inline constexpr DWORD MCI_DGV_OPEN_PARENT = 0x00020000;
inline constexpr DWORD MCI_DGV_WINDOW_HWND = 0x00010000;
inline constexpr DWORD MCI_DGV_WINDOW_STATE = 0x00040000;
inline constexpr DWORD MCI_DGV_WINDOW_TEXT = 0x00080000;
inline constexpr DWORD MCI_DGV_WHERE_SOURCE = 0x00020000;
inline constexpr DWORD MCI_DGV_WHERE_DESTINATION = 0x00040000;
inline constexpr DWORD MCI_DGV_WHERE_WINDOW = 0x00200000;

// Status items (MCI_STATUS with MCI_STATUS_ITEM).
inline constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;  // frames
inline constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
inline constexpr DWORD MCI_STATUS_MODE = 0x00000004;
inline constexpr DWORD MCI_DGV_STATUS_HWND = 0x00004001;

// Modes (MCI_STATUS_MODE).
inline constexpr DWORD MCI_MODE_STOP = 525;
inline constexpr DWORD MCI_MODE_PLAY = 526;
inline constexpr DWORD MCI_MODE_PAUSE = 529;

// Notification codes: wParam of MM_MCINOTIFY (lParam carries the device id).
inline constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
inline constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
inline constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;
inline constexpr WPARAM MCI_NOTIFY_FAILURE = 0x0008;

// --- Errors (0 is success) -----------------------------------------------------------------------
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
inline constexpr MCIERROR MCIERR_DEVICE_OPEN = 265;
inline constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = 266;
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
inline constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
inline constexpr MCIERROR MCIERR_EXTENSION_NOT_FOUND = 281;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
inline constexpr MCIERROR MCIERR_FLAGS_NOT_COMPATIBLE = 284;
inline constexpr MCIERROR MCIERR_INVALID_FILE = 296;
inline constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = 297;
inline constexpr MCIERROR MCIERR_DEVICE_NOT_INSTALLED = 306;

// --- Parameter blocks ----------------------------------------------------------------------------
// dwCallback carries the callback window in its low word (MAKELONG(HandleWord(hwnd), 0)).
struct MCI_GENERIC_PARMS {
    DWORD dwCallback = 0;
};

struct MCI_OPEN_PARMS {
    DWORD dwCallback = 0;
    MCIDEVICEID wDeviceID = 0;  // out
    WORD wReserved0 = 0;
    const char* lpstrDeviceType = nullptr;
    const char* lpstrElementName = nullptr;
    const char* lpstrAlias = nullptr;
};

// MCI_OPEN of the digital-video device: the window style and parent of its display window.
struct MCI_DGV_OPEN_PARMS : MCI_OPEN_PARMS {
    DWORD dwStyle = 0;
    HWND hWndParent{};
    WORD wReserved1 = 0;
};

struct MCI_PLAY_PARMS {
    DWORD dwCallback = 0;
    DWORD dwFrom = 0;
    DWORD dwTo = 0;
};

struct MCI_SEEK_PARMS {
    DWORD dwCallback = 0;
    DWORD dwTo = 0;
};

struct MCI_STATUS_PARMS {
    DWORD dwCallback = 0;
    DWORD dwReturn = 0;  // out
    DWORD dwItem = 0;
    DWORD dwTrack = 0;
};

struct MCI_DGV_WINDOW_PARMS {
    DWORD dwCallback = 0;
    HWND hWnd{};
    WORD wReserved1 = 0;
    UINT nCmdShow = 0;
    WORD wReserved2 = 0;
    const char* lpstrText = nullptr;
};

// MCI_WHERE answers in rc: left and top are the origin, right and bottom the width and height.
struct MCI_DGV_RECT_PARMS {
    DWORD dwCallback = 0;
    RECT rc;
};

// Sends a command to a device (`deviceId` 0 for MCI_OPEN). `param` is the address of the command's
// parameter block (reinterpret_cast<LPARAM>(&block)). Returns 0 or an MCIERR_ value.
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, LPARAM param);
// The id of the open device named `deviceName` (its alias, or the element's name, or the device
// type when it was opened by type alone), matched without case; 0 when none is open.
MCIDEVICEID mciGetDeviceID(const char* deviceName);

namespace platform {
// Whether the current machine has the "avivideo" device ([Devices] avivideo, 1 when not given).
bool MachineHasVideoDevice();
// The number of devices open now (for tests).
int OpenMciDeviceCount();
}  // namespace platform
