// The introduction media of the main dialog: the bitmap above its controls (from a BMP file to the
// screen, with its palette) and the video that plays in a child window while the disks are walked.
// The state is the run's session's (one bitmap and one video per run); the main dialog keeps only
// the bitmap's size and the count of its last palette realisation.
#pragma once

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::ui::presentation {

// --- The bitmap ----------------------------------------------------------------------------------

// Loads the BMP file at `path` (a DOS path, at most 79 characters) and makes its palette and a
// device-dependent bitmap of it. On success sets `height` and `width` (pixels, the low 16 bits of
// the header's values) and returns TRUE; on failure it has shown its message (ShowBitmapError),
// released everything and left the sizes alone.
BOOL LoadIntroBitmap(IntroBitmapState& bitmap, const char* path, UINT& height, UINT& width);
// Draws the loaded bitmap with its left top corner at (x, y) of `dc`; nothing without a bitmap.
void DrawIntroBitmap(const IntroBitmapState& bitmap, HDC dc, int x, int y);
// Releases the bitmap, its palette and its memory; safe to call at any time.
void FreeIntroBitmap(IntroBitmapState& bitmap);

// WM_QUERYNEWPALETTE of the main dialog: realises the bitmap's palette as the foreground palette
// and keeps the number of changed entries in `lastRealized` (the dialog's field); repaints the
// whole dialog when that number is not 0. TRUE when the bitmap has a palette.
BOOL HandleQueryNewPalette(const IntroBitmapState& bitmap, HWND dialog, UINT& lastRealized);
// WM_PALETTECHANGED of the main dialog; `changedBy` is the window that realised its palette
// (wParam). Nothing when that is the dialog itself or there is no bitmap.
void HandlePaletteChanged(const IntroBitmapState& bitmap, HWND dialog, HWND changedBy,
                          UINT& lastRealized);

// Formats `format` with wvsprintf's rules (%ls is a string) into 128 characters and shows it in a
// message box with no owner, the default caption and the exclamation icon.
void ShowBitmapError(const char* format, ...);

// --- The video -----------------------------------------------------------------------------------

// Opens the video `directory\VideoName` (the session's script) in a child window of `owner`,
// shows and places it. "Unable to open Movie" when the device refuses the file; the run goes on
// without video.
void OpenVideo(InstallSession& session, HWND owner, const char* directory);
// Inverts the playing state (clears it when `toggle` is 0): plays from where the video stands to
// its end with MM_MCINOTIFY to `owner`, or pauses it.
void PlayVideo(IntroVideoState& video, HWND owner, BOOL toggle);
// MM_MCINOTIFY of the main dialog: at the end of the video (MCI_NOTIFY_SUCCESSFUL in `code`,
// wParam) it stops and goes back to its first frame; its window stays.
void HandleVideoNotify(InstallSession& session, WPARAM code);
// Closes the open video and repaints `owner`.
void CloseVideo(IntroVideoState& video, HWND owner);
// Closes the "avivideo" device that the start-up probe opened.
void CloseVideoDevice();

// Whether a video file is open (VideoOpen) and whether play was last requested (VideoPlaying).
bool VideoIsOpen(const IntroVideoState& video);
bool VideoIsPlaying(const IntroVideoState& video);
// The video's display window (null when none is open) and its rectangle in the owner's client
// area (VideoRect).
HWND VideoWindowHandle(const IntroVideoState& video);
RECT VideoPlacement(const IntroVideoState& video);

}  // namespace installer::ui::presentation
