// The window frontend lives in a library of its own (libkitwindow.so beside the platform's
// library), loaded only when a program runs in a window: a headless run then loads neither SDL
// nor the many libraries SDL brings (sound, input, display servers), which took more memory at
// start than the whole program otherwise does.
#pragma once

#include <functional>

#include "platform/frontend/program_runner.h"

namespace frontend {

inline constexpr const char* kWindowLibraryFile = "libkitwindow.so";
inline constexpr const char* kWindowEntryName = "KitRunWindow";

// The library's entry: runs `body` in a window, as RunProgram does for the window frontend.
using WindowEntry = int (*)(const FrontendOptions& options, const std::function<int()>& body);

}  // namespace frontend

extern "C" int KitRunWindow(const frontend::FrontendOptions& options,
                            const std::function<int()>& body);
