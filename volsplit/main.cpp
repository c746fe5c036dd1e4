#include <iostream>
#include <string>
#include <vector>

#include "volsplit/splitter.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return volsplit::RunVolsplit(args, std::cout, std::cerr);
}
