// mkdisks: builds a set of installation disks from a product folder and its setup script.
#include <iostream>
#include <string>
#include <vector>

#include "tools/mkdisks/mkdisks.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return mkdisks::RunMkdisks(args, std::cout, std::cerr);
}
