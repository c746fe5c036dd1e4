/*
 * Builds a Windows program's host main(): the usage text, option parsing, a host lock that tells
 * whether another copy runs, the announced module, and the program's WinMain run under the
 * frontend the options choose.
 */
#include "platform/frontend/windows_program.h"

#include <iostream>

#include "platform/machine/host_lock.h"
#include "platform/user/window.h"

namespace frontend {

std::string UsageOf(const WindowsProgram& program) {
    // Continuation lines line up under the first option: a name of five letters gives 13 spaces
    // ("usage: ", the name and one space).
    const std::string indent(std::string("usage: ").size() + program.name.size() + 1, ' ');
    return "usage: " + program.name +
           " [--machine DIR | --disk DIR... --drive L=DIR...] [--ui window|headless]\n" + indent +
           "[--scale N] [--answers FILE] [--transcript FILE] [--snapshots DIR]\n" + indent +
           "[--accept-defaults] [--program DOSPATH]\n" +
           (program.ownUsage.empty() ? "" : indent + program.ownUsage + "\n") + indent +
           "[-- WINDOWS-COMMAND-LINE]\n";
}

int RunWindowsProgram(const WindowsProgram& program, int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    ProgramOptions options;
    options.program = program.defaultProgram;
    FrontendOptions frontendOptions;
    const std::string usage = UsageOf(program);
    const auto printHelp = [&] {
        std::cout << usage << program.help.about
                  << HostOptionsHelp(program.help.heading, program.defaultProgram)
                  << program.help.epilogue;
    };
    // A code comes back when the run should not go on (after --help or a mistake), and it becomes
    // the exit status.
    if (const auto code =
            TakeHostOptions(args, options, frontendOptions, program.name, usage, printHelp))
        return *code;
    // The lock does not wait; a program without instanceThings locks an empty list.
    const platform::HostLock lock(program.instanceThings ? program.instanceThings(options)
                                                         : std::vector<std::filesystem::path>{},
                                  platform::HostLock::Wait::kNo);
    const HINSTANCE instance = program.announce(options.program);
    // Another copy holds the lock: Windows would hand this one its previous instance.
    const HINSTANCE previous = lock.Busy() ? instance : HINSTANCE{};
    // The Windows command line from the options goes to WinMain unchanged, with the window shown
    // normally.
    return RunProgram(
        frontendOptions,
        [&] {
            return platform::RunWinMain(program.winMain, instance, previous,
                                        options.commandLine.c_str(), SW_SHOWNORMAL);
        },
        program.asks);
}

}  // namespace frontend
