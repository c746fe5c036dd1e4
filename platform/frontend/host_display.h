// Whether the host has a desktop to open a window on.
#pragma once

namespace frontend {

// True in an X11 or Wayland session (DISPLAY or WAYLAND_DISPLAY is set).
bool HostDisplayAvailable();

}  // namespace frontend
