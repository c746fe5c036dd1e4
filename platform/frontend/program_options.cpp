/*
 * Parses the host program's command line. TakeProgramOptions removes the options it knows
 * (--program, --help and everything after --) and leaves the rest in args, in their order. The
 * machine and frontend parsers that TakeHostOptions runs afterwards take their options from what
 * remains. TakeHostOptions prints errors with the usage text and returns the exit status the host
 * should end with, or nothing when the run should go on.
 */
#include "platform/frontend/program_options.h"

#include <iostream>

#include "platform/base/codepage.h"
#include "platform/machine/machine_options.h"

namespace frontend {

bool TakeProgramOptions(std::vector<std::string>& args, ProgramOptions& options,
                        std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Everything after -- is joined with single spaces into the Windows command line,
        // converted from UTF-8 to ANSI, and none of it is taken as an option.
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
        // Accepts both --program=VALUE and --program VALUE; the second form consumes the next
        // argument by advancing i.
        const auto value = [&](const std::string& name) -> std::optional<std::string> {
            if (arg.starts_with(name + "=")) return arg.substr(name.size() + 1);
            if (arg == name && i + 1 < args.size()) return args[++i];
            error = name + " needs a value";
            return std::nullopt;
        };
        if (arg == "--program" || arg.starts_with("--program=")) {
            const auto v = value("--program");
            // Covers both a missing value and an empty one such as --program=.
            if (!v || v->empty()) {
                error = "--program needs a value";
                return false;
            }
            options.program = codepage::Utf8ToAnsi(*v);
            continue;
        }
        // Arguments this parser does not know are kept, in order, for the parsers that run after
        // it.
        rest.push_back(arg);
    }
    args = std::move(rest);
    return true;
}

std::string HostOptionsHelp(const std::string& heading, const std::string& defaultProgram) {
    return std::string("\n") + platform::MachineOptionsHelp() + "\nFrontend options:\n" +
           FrontendOptionsHelp() + "\n" + heading + " options:\n" +
           "  --program DOSPATH    the program path as Windows reports it\n" +
           "                       (default " + defaultProgram + ")\n" +
           "  -- ARGS              the Windows command line handed to the program\n" +
           "  --help               this text\n";
}

std::optional<int> TakeHostOptions(std::vector<std::string>& args, ProgramOptions& options,
                                   FrontendOptions& frontendOptions, const std::string& name,
                                   const std::string& usage,
                                   const std::function<void()>& printHelp) {
    std::string error;
    try {
        if (!TakeProgramOptions(args, options, error) ||
            !platform::SetUpMachineFromArgs(args, error)) {
            std::cerr << name << ": " << error << '\n' << usage;
            // Status 2 is a bad command line, 0 is a help request, and nullopt means the run goes
            // on.
            return 2;
        }
        // Runs only after the machine setup has taken its options from args.
        frontendOptions = TakeFrontendOptions(args);
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << '\n' << usage;
        return 2;
    }
    // Help is printed only after every parser has run, so a bad option is still reported when
    // --help is given with it.
    if (options.help) {
        printHelp();
        return 0;
    }
    // Once every parser has taken its options only the first entry may remain; the first argument
    // after it is reported as unknown.
    if (args.size() > 1) {
        std::cerr << name << ": unknown argument '" << args[1] << "'\n" << usage;
        return 2;
    }
    return std::nullopt;
}

}  // namespace frontend
