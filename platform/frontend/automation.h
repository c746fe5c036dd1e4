// The automation interface for tests: drives real windows through the same machinery as the
// headless frontend. An Automation object installs a headless frontend (with no rules unless
// given) for its lifetime and resets the task when it goes, so every test starts afresh.
//
//   frontend::Automation automation;
//   automation.OnDialog("INSTOPT", [&](HWND d) { automation.Press(d, IDOK); });
//   DialogBox(instance, "INSTOPT", owner, Proc);   // answered by the handler
//   automation.AdvanceClock(500);                    // due timers fire
//   automation.Pixel(bar, 0, 0);                     // after pending paints
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/transcript.h"

namespace gdi {
class RasterSurface;
}

namespace frontend {

class Automation {
  public:
    explicit Automation(HeadlessFrontend::Options options = {});
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    HeadlessFrontend& Frontend() { return frontend_; }
    const Transcript& Log() const { return transcript_; }
    void OnDialog(std::string templateName, HeadlessFrontend::Handler handler);
    void OnMessageBox(std::string textPart, HeadlessFrontend::Handler handler);

    // Input, posted as a person gives it; the program sees it when it next takes messages
    // (Pump, a modal loop, GetMessage). False when the target cannot take it.
    bool Press(HWND dialog, int controlId);
    bool Click(HWND window);
    void Type(HWND window, std::string_view ansi);
    void Key(HWND window, WPARAM virtualKey, bool shift = false);
    bool ChooseMenuItem(HWND window, UINT commandId);
    // Clicks item `index` of a list box, scrolling it into view first; input posted before is
    // delivered first (Pump), since it refers to the items where they were.
    bool ClickListItem(HWND listBox, int index);
    // Scrolls a window as its scroll bar would (WM_VSCROLL / WM_HSCROLL with an SB_ code).
    void Scroll(HWND window, bool vertical, WPARAM code, int position = 0);

    // Dispatches everything ready now (posted messages, paints, due timers) without letting time
    // pass; keyboard input of a dialog goes through its dialog manager. Returns the number of
    // messages dispatched.
    int Pump();
    // Lets `milliseconds` of virtual time pass, firing the timers that fall due in time order and
    // pumping after each.
    void AdvanceClock(DWORD milliseconds);
    DWORD Now() const;

    // Reading windows and controls.
    std::string Text(HWND window) const;
    std::string ControlText(HWND dialog, int controlId) const;
    bool IsChecked(HWND dialog, int controlId) const;
    std::vector<std::string> ListItems(HWND listBox) const;
    std::vector<int> ListSelection(HWND listBox) const;
    std::vector<HWND> TopLevelWindows() const;
    // The newest visible dialog made from `templateName`, or null.
    HWND FindDialog(std::string_view templateName) const;
    // The newest message box, or null.
    HWND FindMessageBox() const;

    // Pixels, after the window's pending paints: (x, y) in the window's client coordinates.
    COLORREF Pixel(HWND window, int x, int y);
    // The surface of the window's top-level window, after its pending paints.
    const gdi::RasterSurface* Surface(HWND window);
    bool SaveSnapshot(HWND window, const std::filesystem::path& png);

  private:
    Transcript transcript_;
    HeadlessFrontend frontend_;
    platform::Frontend* previous_ = nullptr;
};

}  // namespace frontend
