// The entry of the window frontend's library (window_library.h).
#include <exception>
#include <iostream>
#include <memory>

#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/run_under.h"
#include "platform/frontend/window/window_frontend.h"
#include "platform/frontend/window_library.h"

// Opens the transcript and then the window frontend that writes to it, and runs `body` under both;
// an exception from either prints its message and returns kFrontendErrorExit without running
// `body`. `window` is declared after `transcript`, so it is destroyed first.
extern "C" int KitRunWindow(const frontend::FrontendOptions& options,
                            const std::function<int()>& body) {
    using namespace frontend;
    std::unique_ptr<Transcript> transcript;
    std::unique_ptr<WindowFrontend> window;
    try {
        transcript = OpenTranscript(options);
        window = std::make_unique<WindowFrontend>(
            WindowFrontend::Options{options.scale, options.snapshots}, *transcript);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return kFrontendErrorExit;
    }
    return RunUnder(*window, *transcript, body);
}
