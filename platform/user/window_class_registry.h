// The layer's own look-up in the class registry.
#pragma once

#include <memory>
#include <string_view>

#include "platform/user/task.h"

namespace platform {

// The class `name` as `instance` sees it: its own local class first, then a global one.
std::shared_ptr<WindowClass> FindWindowClass(std::string_view name, HINSTANCE instance);

}  // namespace platform
