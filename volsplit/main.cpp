#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "volsplit/splitter.h"

namespace {

// Plain C streams keep the program small: it moves data, not text.
void WriteTo(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return volsplit::RunVolsplit(
        args, [](std::string_view text) { WriteTo(stdout, text); },
        [](std::string_view text) { WriteTo(stderr, text); });
}
