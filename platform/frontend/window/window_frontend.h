// The interactive frontend: the machine's display in a window on the host's desktop, driven by a
// person with mouse and keyboard in real time. The clock follows the host's clock; while the
// program waits, the frontend sleeps until a host event comes or the next timer is due, so an
// idle program uses no processor time. The display is drawn again before every wait, so input
// shows within a frame; a long operation that keeps peeking for messages is served too (input,
// drawing) at most every few milliseconds. Input typed ahead is handed over one key or click at a
// time, each once the program has taken the one before, so that it reaches the window that is
// active then (a dialog the key before opened).
//
// Keys of the frontend itself (the programs never see them):
//   Ctrl+F4   puts the next disk of the machine's floppy set into the drive (after the last,
//             the first again)
//   Ctrl+F3   takes the disk out of the drive
//   Ctrl+F12  saves a picture of the whole display in the snapshot folder
// The host window's title shows the main window's caption and the disk in the drive; below the
// display it shows the disk with the disk keys and where the last print job went. Its close
// button asks the program's active window to close, as Alt+F4 would on the machine. The
// transcript holds what a headless run's holds: dialogs and message boxes with their texts, the
// buttons the person pressed and the menu commands chosen, print jobs, help calls, programs
// started and notes.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/snapshots.h"
#include "platform/frontend/transcript.h"
#include "platform/frontend/window/menu_tracker.h"
#include "platform/gdi/raster_surface.h"
#include "platform/user/frontend.h"

union SDL_Event;

namespace frontend {

class HostWindow;

class WindowFrontend : public platform::Frontend {
  public:
    struct Options {
        int scale = 0;  // 0: the largest whole factor that fits the host screen
        std::filesystem::path snapshotFolder;
    };

    // Opens the host window; throws std::runtime_error when there is no display.
    WindowFrontend(const Options& options, Transcript& transcript);
    ~WindowFrontend() override;

    int Scale() const;

    void WindowShown(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void DialogShown(HWND dialog, std::string_view templateName) override;
    void MessageBoxShown(HWND box, const platform::MessageBoxInfo& info) override;
    bool WaitForInput(std::optional<DWORD> nextTimer) override;
    bool Peeked() override;
    void PrintJob(std::string_view title, std::string_view hostFile, int pages) override;
    void HelpCalled(std::string_view file, std::string_view command, bool opened) override;
    void ProgramStarted(std::string_view commandLine, std::string_view how, UINT result) override;
    void Note(std::string_view source, std::string_view text) override;
    void ButtonPressed(HWND dialog, int id) override;
    void SnapshotAtEnd();

  private:
    void SyncClock();
    void Present();
    // Handles the host's waiting events, one input at a time: the next waits until the program
    // has taken the one before.
    void TakeHostEvents();
    void Handle(const SDL_Event& event);
    void MouseButton(POINT screen, bool down, int clicks);
    void MouseMove(POINT screen, bool buttonDown);
    // The wheel turned by `notches` (away from the person: positive) over a point.
    void Wheel(POINT screen, int notches);
    void Key(std::int32_t sdlKey, std::uint16_t modifiers, bool down);
    void Text(const char* utf8);
    // Puts the menu command the menu sent, if it sent one, on the transcript.
    void RecordMenuChoice();
    void ChangeDisk(bool next);
    void SaveScreen();
    void RequestClose();
    HWND ActiveWindow() const;
    HWND MainWindow() const;
    std::string Title() const;

    std::unique_ptr<HostWindow> host_;
    Transcript& transcript_;
    Snapshots snapshots_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastPoll_;
    std::chrono::steady_clock::time_point lastPresent_;
    gdi::RasterSurface screen_;
    gdi::RasterSurface frame_;           // the display with the status lines below it
    std::vector<COLORREF> shownPixels_;  // what the host window shows now
    std::string notice_;                 // the status lines' second: the last print job
    bool exposed_ = true;                // the host window must be drawn again in any case
    std::string title_;
    MenuTracker menu_;
    std::vector<HWND> toSnap_;  // shown, not yet pictured
    HWND capture_{};            // the window that had the button pressed, until release
    WPARAM scrollBarHit_ = 0;   // HTVSCROLL or HTHSCROLL while the button holds its scroll bar
    HWND dragged_{};            // the window moved by its caption
    POINT dragOffset_;
    // The modifier keys held at the last key event handled: events wait in the host's queue
    // while the program is busy, so the keyboard's state now may belong to later keys.
    std::uint16_t modifiers_ = 0;
    bool altAlone_ = false;    // Alt went down and nothing else since
    bool saveScreen_ = false;  // Ctrl+F12: a picture of the display at the next wait
};

}  // namespace frontend
