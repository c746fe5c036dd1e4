// grplist: lists the Program Manager groups of a simulated machine with their items.
#include <iostream>
#include <string>
#include <vector>

#include "platform/machine/machine_options.h"
#include "tools/grplist/group_listing.h"

namespace {

// The one-line usage, printed alone after an argument error and at the head of the help text.
constexpr char kUsage[] =
    "usage: grplist [--machine DIR | --drive L=DIR...] [--windows DOSDIR] [--json]\n";

void PrintHelp() {
    std::cout << kUsage
              << "\nLists the Program Manager groups of a simulated machine: the groups of "
                 "PROGMAN.INI in the\nWindows folder in their order, each with its items (title, "
                 "command line, working\ndirectory, icon and position), read from the group "
                 "files.\n\n"
              << platform::MachineOptionsHelp()
              << "\nOutput:\n"
                 "  --json               one JSON object instead of text\n"
                 "  --help               this text\n"
                 "\nExit codes:\n"
                 "  0  listed (also a machine without groups)\n"
                 "  1  the machine has no Windows folder, or a group file cannot be read\n"
                 "  2  wrong arguments\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    bool json = false;
    bool help = false;
    std::vector<std::string> rest;
    // Flags are taken out first, wherever they stand; everything else, the program name included,
    // goes on to the machine options in rest.
    for (const std::string& arg : args) {
        if (arg == "--json")
            json = true;
        else if (arg == "--help" || arg == "-h")
            help = true;
        else
            rest.push_back(arg);
    }
    // Help wins over every other argument, even wrong ones, and sets up no machine.
    if (help) {
        PrintHelp();
        return 0;
    }
    if (const auto setUp = platform::SetUpMachineFromArgs(rest); !setUp) {
        std::cerr << "grplist: " << setUp.error() << '\n' << kUsage;
        return 2;
    }
    // rest begins with the program name from argv[0], so a second entry is reported as unknown;
    // errors in the machine options are reported before it.
    if (rest.size() > 1) {
        std::cerr << "grplist: unknown argument '" << rest[1] << "'\n" << kUsage;
        return 2;
    }
    const auto groups = grplist::ListMachineGroups();
    if (!groups) {
        std::cerr << "grplist: " << groups.error() << '\n';
        return 1;
    }
    // The listing is printed even when a group file cannot be read; only afterwards is the first
    // such group's error reported and the exit code set to 1.
    std::cout << (json ? grplist::FormatJson(*groups) : grplist::FormatText(*groups));
    for (const auto& g : *groups) {
        if (g.group) continue;
        std::cerr << "grplist: " << g.group.error() << '\n';
        return 1;
    }
    return 0;
}
