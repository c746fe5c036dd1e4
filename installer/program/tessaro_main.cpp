// tessaro: the installer on a simulated machine. The host options choose the machine, the
// frontend and the installer's own program path; what follows "--" is the Windows command line.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "installer/program/instance_lock.h"
#include "installer/resources/installer_resources.h"
#include "installer/startup/startup.h"
#include "platform/base/codepage.h"
#include "platform/frontend/program_runner.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_options.h"
#include "platform/user/window.h"

namespace {

constexpr char kUsage[] =
    "usage: tessaro [--machine DIR | --disk DIR... --drive L=DIR...] [--ui headless]\n"
    "               [--answers FILE] [--transcript FILE] [--snapshots DIR] [--program DOSPATH]\n"
    "               [-- WINDOWS-COMMAND-LINE]\n";

void PrintHelp() {
    std::cout << kUsage
              << "\nRuns the installer (INSTALL.EXE) on a simulated machine. The setup script "
                 "INSTALL.INI is read\nfrom the installer's own folder, by default the disk in "
                 "drive A.\n\nMachine:\n"
              << platform::MachineOptionsHelp()
              << "\nFrontend:\n"
                 "  --ui headless        dialogs are answered from rules (the only frontend yet)\n"
              << frontend::FrontendOptionsHelp()
              << "\nInstaller:\n"
                 "  --program DOSPATH    the installer's program path as Windows reports it\n"
                 "                       (default A:\\INSTALL.EXE)\n"
                 "  -- ARGS              the Windows command line handed to the installer\n"
                 "  --help               this text\n"
                 "\nA second tessaro on the same machine while one runs shows \"Installation kann "
                 "nur einmal\nausgef\xc3\xbchrt werden !\" and ends with 0.\n"
                 "\nExit codes:\n"
                 "  0  the installer ended normally (also a refused second copy)\n"
                 "  1  a fatal end: the setup script is missing, memory ran out\n"
                 "  2  the run could not go on: an unanswered dialog, bad options\n";
}

struct Options {
    std::string program = "A:\\INSTALL.EXE";
    std::string commandLine;
    bool help = false;
};

// Takes the installer's own options out of `args`; false with a message for a bad one.
bool TakeInstallerOptions(std::vector<std::string>& args, Options& options, std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            for (std::size_t j = i + 1; j < args.size(); ++j) {
                if (!options.commandLine.empty()) options.commandLine += ' ';
                options.commandLine += codepage::Utf8ToAnsi(args[j]);
            }
            break;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        const auto value = [&](const std::string& name) -> std::optional<std::string> {
            if (arg.starts_with(name + "=")) return arg.substr(name.size() + 1);
            if (arg == name && i + 1 < args.size()) return args[++i];
            if (arg == name) error = name + " needs a value";
            return std::nullopt;
        };
        if (arg == "--program" || arg.starts_with("--program=")) {
            const auto v = value("--program");
            if (!v || v->empty()) {
                error = "--program needs a value";
                return false;
            }
            options.program = codepage::Utf8ToAnsi(*v);
            continue;
        }
        if (arg == "--ui" || arg.starts_with("--ui=")) {
            const auto v = value("--ui");
            if (!v) return false;
            if (*v != "headless") {
                error = "--ui: unknown frontend '" + *v + "' (only 'headless' is available)";
                return false;
            }
            continue;
        }
        rest.push_back(arg);
    }
    args = std::move(rest);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::string error;
    Options options;
    frontend::FrontendOptions frontendOptions;
    try {
        if (!TakeInstallerOptions(args, options, error) ||
            !platform::SetUpMachineFromArgs(args, error)) {
            std::cerr << "tessaro: " << error << '\n' << kUsage;
            return 2;
        }
        frontendOptions = frontend::TakeFrontendOptions(args);
    } catch (const std::exception& e) {
        std::cerr << "tessaro: " << e.what() << '\n' << kUsage;
        return 2;
    }
    if (options.help) {
        PrintHelp();
        return 0;
    }
    if (args.size() > 1) {
        std::cerr << "tessaro: unknown argument '" << args[1] << "'\n" << kUsage;
        return 2;
    }
    const tessaro::InstanceLock lock(tessaro::LockFileFor(platform::CurrentMachine()));
    const HINSTANCE instance = installer::AnnounceInstallerModule(options.program);
    // Another copy holds the lock: Windows would hand this one its previous instance.
    const HINSTANCE previous = lock.Held() ? HINSTANCE{} : instance;
    return frontend::RunHeadless(frontendOptions, [&] {
        return TessaroMain(instance, previous, options.commandLine.c_str(), SW_SHOWNORMAL);
    });
}
