// lzhtool: lists, tests and extracts the LHA archives of installation disks.
#include <iostream>
#include <string>
#include <vector>

#include "tools/lzhtool/lzhtool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return lzhtool::RunLzhTool(args, std::cout, std::cerr);
}
