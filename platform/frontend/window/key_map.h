// The host's keys as the layer's virtual keys.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

namespace frontend {

// The virtual key of an SDL key code; 0 for a key the programs do not know.
WPARAM VirtualKeyOf(std::int32_t sdlKeycode);

}  // namespace frontend
