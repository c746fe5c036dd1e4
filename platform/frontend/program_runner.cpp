#include "platform/frontend/program_runner.h"

#include <iostream>
#include <memory>
#include <stdexcept>

#include "platform/base/codepage.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/transcript.h"
#include "platform/frontend/window/host_window.h"
#include "platform/frontend/window/window_frontend.h"
#include "platform/user/frontend.h"

namespace frontend {

namespace {

std::unique_ptr<Transcript> OpenTranscript(const FrontendOptions& options) {
    return options.transcript.empty() ? std::make_unique<Transcript>()
                                      : std::make_unique<Transcript>(options.transcript);
}

// The run under an installed frontend: its end by the frontend, the end snapshots, the exit event.
template <typename F>
int RunUnder(F& frontend, Transcript& transcript, const std::function<int()>& body) {
    platform::Frontend* previous = platform::SetFrontend(&frontend);
    int code = 0;
    try {
        code = body();
    } catch (const platform::RunEnded& e) {
        code = e.ExitCode();
        std::cerr << "error: " << codepage::AnsiToUtf8(e.what()) << '\n';
        transcript.Error(e.what());
    }
    try {
        frontend.SnapshotAtEnd();
    } catch (const std::exception& e) {
        std::cerr << "warning: end snapshots: " << e.what() << '\n';
    }
    transcript.Exit(code);
    platform::SetFrontend(previous);
    return code;
}

int RunWindow(const FrontendOptions& options, const std::function<int()>& body) {
    std::unique_ptr<Transcript> transcript;
    std::unique_ptr<WindowFrontend> frontend;
    try {
        transcript = OpenTranscript(options);
        frontend = std::make_unique<WindowFrontend>(
            WindowFrontend::Options{options.scale, options.snapshots}, *transcript);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return kFrontendErrorExit;
    }
    return RunUnder(*frontend, *transcript, body);
}

}  // namespace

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
        const bool word = name == "--ui" || name == "--scale";
        if (!target && !word) {
            rest.push_back(arg);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
            value = args[++i];
        }
        if (value.empty()) throw std::invalid_argument(name + " needs a value");
        if (name == "--ui") {
            if (value != "window" && value != "headless")
                throw std::invalid_argument("--ui: unknown frontend '" + value +
                                            "' (window or headless)");
            options.ui = value;
        } else if (name == "--scale") {
            if (value.find_first_not_of("0123456789") != std::string::npos || value.size() > 2 ||
                std::stoi(value) < 1)
                throw std::invalid_argument("--scale: '" + value +
                                            "' is not a whole factor (1, 2, 3 ...)");
            options.scale = std::stoi(value);
        } else {
            *target = value;
        }
    }
    args = std::move(rest);
    return options;
}

std::string FrontendOptionsHelp() {
    return "  --ui window          show the machine's display in a window on the desktop (the\n"
           "                       default where there is a display and no answers are given)\n"
           "  --ui headless        no window: dialogs are answered from rules\n"
           "  --scale N            the window shows every pixel N times as large (default: the\n"
           "                       largest that fits the screen)\n"
           "  --answers FILE       answer dialogs and message boxes from the rules in FILE\n"
           "  --accept-defaults    press each dialog's default button and each message box's\n"
           "                       first button where no rule answers\n"
           "  --transcript FILE    write every dialog, message box and answer to FILE (JSON "
           "Lines)\n"
           "  --snapshots DIR      save PNG pictures of the windows in DIR\n"
           "In the window: Ctrl+F4 puts the next disk into the floppy drive (after the last, the\n"
           "first again), Ctrl+F3 takes it out, Ctrl+F12 saves a picture of the display in the\n"
           "snapshot folder.\n";
}

int RunHeadless(const FrontendOptions& options, const std::function<int()>& body) {
    HeadlessFrontend::Options frontendOptions;
    std::unique_ptr<Transcript> transcript;
    try {
        if (!options.answers.empty()) frontendOptions.rules = LoadAnswerRules(options.answers);
        transcript = OpenTranscript(options);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return kFrontendErrorExit;
    }
    frontendOptions.acceptDefaults = options.acceptDefaults;
    frontendOptions.snapshotFolder = options.snapshots;
    HeadlessFrontend frontend(std::move(frontendOptions), *transcript);
    return RunUnder(frontend, *transcript, body);
}

int RunProgram(const FrontendOptions& options, const std::function<int()>& body, Asks asks) {
    const bool answered = !options.answers.empty() || options.acceptDefaults;
    if (options.ui == "headless" || (options.ui.empty() && answered))
        return RunHeadless(options, body);
    if (options.ui.empty() && asks == Asks::kNothing && !HostDisplayAvailable())
        return RunHeadless(options, body);
    if (options.ui.empty() && !HostDisplayAvailable()) {
        std::cerr << "error: there is no display for a window (DISPLAY is not set) and no answers "
                     "are given;\n  run without a window with --answers FILE or "
                     "--accept-defaults, or on a desktop with --ui window\n";
        return kFrontendErrorExit;
    }
    return RunWindow(options, body);
}

}  // namespace frontend
