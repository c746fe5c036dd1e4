// The user's choice of installation options: up to ten options of the setup script, each with
// lines of files that the detail dialog lets the user deselect. Program-wide (a field of the
// program state); the engine reads and sets it (installer/engine/install_options.h).
#pragma once

#include <array>

#include "installer/state/ids.h"
#include "platform/base/win_types.h"

namespace installer {

inline constexpr int kOptionsMax = kOptionCount;  // the rows of the options dialog
inline constexpr int kOptionLinesMax = 100;

// One flag per line (100) of each of the 10 options; index [n - 1][m - 1] for option n, line m.
using OptionLineTable = std::array<std::array<WORD, kOptionLinesMax>, kOptionsMax>;

struct OptionChoice {
    std::array<BYTE, kOptionsMax> OptionState{};  // [n - 1]: 1 = option n chosen
    OptionLineTable LineSelected{};
    BOOL OptionsShown = FALSE;  // the dialog was opened: the script's defaults are frozen
    WORD OptionCount = 0;       // the count last read
    int DetailButton = 0;       // the detail button last pressed (111 to 120)
};

}  // namespace installer
