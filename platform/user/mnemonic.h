// Menu and control texts mark their mnemonic key with '&'; "&&" stands for one ampersand.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text as shown; `mnemonicIndex` (when given) receives the index in the result of the
// underlined character, or -1.
std::string WithoutMnemonic(std::string_view text, int* mnemonicIndex = nullptr);

}  // namespace platform
