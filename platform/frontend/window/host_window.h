// The window on the host's desktop that shows the machine's display, scaled by a whole factor
// with sharp pixels, and the status lines below it. It is the frontend's only contact with SDL's
// video: opened once per run and closed when the run ends.
#pragma once

#include <memory>
#include <string>

union SDL_Event;

namespace gdi {
class RasterSurface;
}

namespace frontend {

class HostWindow {
  public:
    // Opens a window for the display; `scale` 0 takes the largest whole factor that fits the host
    // screen. Throws std::runtime_error naming the reason when it cannot.
    static std::unique_ptr<HostWindow> Open(int scale);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    int Scale() const { return scale_; }
    // Shows `screen` (the display's size with the status lines below), every pixel as a square of
    // Scale() x Scale().
    void Show(const gdi::RasterSurface& screen);
    void SetTitle(const std::string& utf8);

    // Waits at most `milliseconds` (negative: without limit) for a host event; false when none
    // came. Poll does not wait.
    bool Wait(SDL_Event& event, int milliseconds);
    bool Poll(SDL_Event& event);

  private:
    struct Sdl;
    explicit HostWindow(std::unique_ptr<Sdl> sdl, int scale);

    std::unique_ptr<Sdl> sdl_;
    int scale_;
};

}  // namespace frontend
