/*
 * Strips the '&' mnemonic marks from a text in one pass and reports where the first marked
 * character lands in the result.
 */
#include "platform/user/mnemonic.h"

namespace platform {

std::string WithoutMnemonic(std::string_view text, int* mnemonicIndex) {
    std::string out;
    if (mnemonicIndex) *mnemonicIndex = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone '&' at the end is kept. "&&" yields one '&' that is never the mnemonic: "Save &&
        // &Quit" gives "Save & Quit" with index 7.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && mnemonicIndex && *mnemonicIndex < 0)
                *mnemonicIndex = static_cast<int>(out.size());
        }
        out += text[i];
    }
    return out;
}

}  // namespace platform
