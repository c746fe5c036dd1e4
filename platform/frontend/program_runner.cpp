#include "platform/frontend/program_runner.h"

#include <iostream>
#include <stdexcept>

#include "platform/base/codepage.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/transcript.h"
#include "platform/user/frontend.h"

namespace frontend {

FrontendOptions TakeFrontendOptions(std::vector<std::string>& args) {
    FrontendOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::filesystem::path* target = nullptr;
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (name == "--answers") target = &options.answers;
        if (name == "--transcript") target = &options.transcript;
        if (name == "--snapshots") target = &options.snapshots;
        if (name == "--accept-defaults" && !hasValue) {
            options.acceptDefaults = true;
            continue;
        }
        if (!target) {
            rest.push_back(arg);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
            value = args[++i];
        }
        if (value.empty()) throw std::invalid_argument(name + " needs a value");
        *target = value;
    }
    args = std::move(rest);
    return options;
}

std::string FrontendOptionsHelp() {
    return "  --answers FILE       answer dialogs and message boxes from the rules in FILE\n"
           "  --accept-defaults    press each dialog's default button and each message box's\n"
           "                       first button where no rule answers\n"
           "  --transcript FILE    write every dialog, message box and answer to FILE (JSON "
           "Lines)\n"
           "  --snapshots DIR      save PNG pictures of the windows in DIR\n";
}

int RunHeadless(const FrontendOptions& options, const std::function<int()>& body) {
    HeadlessFrontend::Options frontendOptions;
    try {
        if (!options.answers.empty()) frontendOptions.rules = LoadAnswerRules(options.answers);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return kFrontendErrorExit;
    }
    frontendOptions.acceptDefaults = options.acceptDefaults;
    frontendOptions.snapshotFolder = options.snapshots;
    std::unique_ptr<Transcript> transcript;
    try {
        transcript = options.transcript.empty() ? std::make_unique<Transcript>()
                                                : std::make_unique<Transcript>(options.transcript);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return kFrontendErrorExit;
    }
    HeadlessFrontend frontend(std::move(frontendOptions), *transcript);
    platform::Frontend* previous = platform::SetFrontend(&frontend);
    int code = 0;
    try {
        code = body();
    } catch (const platform::RunEnded& e) {
        code = e.ExitCode();
        std::cerr << "error: " << codepage::AnsiToUtf8(e.what()) << '\n';
        transcript->Error(e.what());
    }
    try {
        frontend.SnapshotAtEnd();
    } catch (const std::exception& e) {
        std::cerr << "warning: end snapshots: " << e.what() << '\n';
    }
    transcript->Exit(code);
    platform::SetFrontend(previous);
    return code;
}

}  // namespace frontend
