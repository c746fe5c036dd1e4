/*
 * Reports a desktop when DISPLAY or WAYLAND_DISPLAY is set to a non-empty value; an empty variable
 * counts as unset.
 */
#include "platform/frontend/host_display.h"

#include <cstdlib>
#include <initializer_list>

namespace frontend {

bool HostDisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

}  // namespace frontend
