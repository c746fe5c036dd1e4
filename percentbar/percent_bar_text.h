// The text a bar shows and reports: its value followed by a percent sign.
#pragma once

#include <cstdio>
#include <string>

#include "platform/base/win_types.h"

namespace tambril {

inline std::string PercentText(WORD value) {
    char text[8];
    std::snprintf(text, sizeof text, "%u%%", static_cast<unsigned>(value));
    return text;
}

}  // namespace tambril
