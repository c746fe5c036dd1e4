#include "platform/frontend/window/host_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/frontend/host_display.h"
#include "platform/frontend/window/status_lines.h"
#include "platform/gdi/display.h"
#include "platform/gdi/raster_surface.h"

#ifdef KIT_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace frontend {

namespace {

#ifdef KIT_HAVE_X11
int (*previousXErrorHandler)(Display*, XErrorEvent*) = nullptr;
constexpr unsigned char kSendEventRequest = 25;  // the protocol's request code of SendEvent

// SDL's wake-up message can reach our window after it is gone (it remembers the window it last
// waited on). Xlib's own handler would end the process with status 1 then, after the program had
// ended with its own status; a message to a window that is gone changes nothing, so it is passed
// over. Every other error goes on to the handler that was there before.
int PassOverMessagesToGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == kSendEventRequest) return 0;
    return previousXErrorHandler ? previousXErrorHandler(display, error) : 0;
}

// Installed before SDL opens its display: SDL's own handler hands errors on to the one it found,
// and puts it back when it closes the display, so ours stays in force to the very end.
void InstallXErrorHandler() {
    static const bool installed = [] {
        previousXErrorHandler = XSetErrorHandler(PassOverMessagesToGoneWindows);
        return true;
    }();
    (void)installed;
}
#else
void InstallXErrorHandler() {}
#endif

}  // namespace

struct HostWindow::Sdl {
    SDL_Window* window = nullptr;
    std::vector<std::uint32_t> converted;  // one display row in the window's pixel format
    std::vector<std::uint32_t> scaledRow;

    ~Sdl() {
        if (window) SDL_DestroyWindow(window);
        // All of SDL, so that its connection to the session bus is closed too.
        SDL_Quit();
    }
};

HostWindow::HostWindow(std::unique_ptr<Sdl> sdl, int scale) : sdl_(std::move(sdl)), scale_(scale) {}

HostWindow::~HostWindow() = default;

std::unique_ptr<HostWindow> HostWindow::Open(int scale) {
    // Ctrl+C in the terminal still ends the program, and the host's screen saver still runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!HostDisplayAvailable())
        throw std::runtime_error("there is no display for a window (DISPLAY is not set)");
    InstallXErrorHandler();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
    auto sdl = std::make_unique<Sdl>();
    // SDL would fall back to drawing nowhere; a person could not see that window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy")
        throw std::runtime_error("cannot open the display: SDL found only its " + driver +
                                 " video driver");
    if (scale <= 0) {
        SDL_Rect usable{0, 0, gdi::kScreenWidth, gdi::kScreenHeight};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
        scale = std::max(1, std::min(usable.w / gdi::kScreenWidth,
                                     usable.h / (gdi::kScreenHeight + kStatusLinesHeight)));
    }
    sdl->window = SDL_CreateWindow("tessaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   gdi::kScreenWidth * scale,
                                   (gdi::kScreenHeight + kStatusLinesHeight) * scale, 0);
    if (!sdl->window)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    return std::unique_ptr<HostWindow>(new HostWindow(std::move(sdl), scale));
}

void HostWindow::SetTitle(const std::string& utf8) {
    SDL_SetWindowTitle(sdl_->window, utf8.c_str());
}

void HostWindow::Show(const gdi::RasterSurface& screen) {
    SDL_Surface* target = SDL_GetWindowSurface(sdl_->window);
    if (!target || target->format->BytesPerPixel != 4) return;
    const int width = std::min(screen.Width(), target->w / scale_);
    const int height = std::min(screen.Height(), target->h / scale_);
    if (width <= 0 || height <= 0) return;
    sdl_->converted.resize(static_cast<std::size_t>(width));
    sdl_->scaledRow.resize(static_cast<std::size_t>(width) * scale_);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int y = 0; y < height; ++y) {
        // The layer keeps 0x00BBGGRR words: SDL's XBGR8888.
        SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_XBGR8888, screen.Row(y), width * 4,
                          target->format->format, sdl_->converted.data(), width * 4);
        for (int x = 0; x < width; ++x)
            std::fill_n(sdl_->scaledRow.begin() + static_cast<std::ptrdiff_t>(x) * scale_, scale_,
                        sdl_->converted[static_cast<std::size_t>(x)]);
        for (int r = 0; r < scale_; ++r)
            std::memcpy(static_cast<std::uint8_t*>(target->pixels) +
                            static_cast<std::ptrdiff_t>(y * scale_ + r) * target->pitch,
                        sdl_->scaledRow.data(), sdl_->scaledRow.size() * 4);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(sdl_->window);
}

bool HostWindow::Wait(SDL_Event& event, int milliseconds) {
    return SDL_WaitEventTimeout(&event, milliseconds < 0 ? -1 : milliseconds) == 1;
}

bool HostWindow::Poll(SDL_Event& event) {
    return SDL_PollEvent(&event) == 1;
}

}  // namespace frontend
