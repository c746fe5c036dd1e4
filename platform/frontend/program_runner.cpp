/*
 * Parses the frontend's options off the command line and runs a program's body under the frontend
 * they choose. TakeFrontendOptions fills FrontendOptions and leaves the other arguments, and
 * RunProgram then picks headless or window from --ui, the answers and whether the host has a
 * display. RunHeadless builds the headless frontend from the loaded answer rules, the program's
 * own rules and a transcript, then hands the run to RunUnder. RunWindow loads the window library
 * that sits beside this library and passes the options and body to its entry. Either path returns
 * the program's exit code, or kFrontendErrorExit when the frontend cannot be set up.
 */
#include "platform/frontend/program_runner.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/host_display.h"
#include "platform/frontend/run_under.h"
#include "platform/frontend/transcript.h"
#include "platform/frontend/window_library.h"
#include "platform/user/frontend.h"

namespace frontend {

namespace {

// Closes the window frontend's library when the run is over; the library stays in memory (SDL
// and the libraries it loaded may have left handlers behind that run at the process's end).
struct LibraryCloser {
    // unique_ptr calls its deleter only for a non-null handle, so a dlopen that failed closes
    // nothing.
    void operator()(void* library) const { ::dlclose(library); }
};

// Loads the window frontend's library from the folder of the platform's own library and runs
// `body` through its entry.
int RunWindow(const FrontendOptions& options, const std::function<int()>& body) {
    // dladdr on a function of this library gives the file of the shared object that holds it, and
    // the window library is looked for in that file's folder.
    Dl_info self{};
    if (::dladdr(reinterpret_cast<const void*>(&RunProgram), &self) == 0 || !self.dli_fname) {
        std::cerr << "error: the window frontend's library cannot be found\n";
        return kFrontendErrorExit;
    }
    const std::filesystem::path file =
        std::filesystem::path(self.dli_fname).parent_path() / kWindowLibraryFile;
    // RTLD_NOW resolves every symbol at load, so a missing one fails here and not partway through
    // the run; RTLD_LOCAL keeps the library's symbols to itself; RTLD_NODELETE keeps it mapped
    // after dlclose.
    const std::unique_ptr<void, LibraryCloser> library(
        ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    const auto entry =
        library ? reinterpret_cast<WindowEntry>(::dlsym(library.get(), kWindowEntryName)) : nullptr;
    // entry is null when dlopen failed or when dlsym found no entry; dlerror then holds the latest
    // loader error, and the file's path is printed when it holds none.
    if (!entry) {
        const char* reason = ::dlerror();
        std::cerr << "error: the window frontend cannot be loaded: "
                  << (reason ? reason : file.string()) << '\n';
        return kFrontendErrorExit;
    }
    // The entry runs the whole program and returns its exit code.
    return entry(options, body);
}

}  // namespace

// Walks the arguments once. A word starting with "--" is split at its first '='; a known option is
// consumed, taking the next word as its value when it has no '='; every other word goes to `rest`
// in its order. Example: {"--answers","a.ini","--machine=m","/S"} gives answers "a.ini" and leaves
// {"--machine=m","/S"}. Because `args` is replaced only at the end, a throw leaves it unchanged.
FrontendOptions TakeFrontendOptions(std::vector<std::string>& args) {
    FrontendOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::filesystem::path* target = nullptr;
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        // Only "--" words are split, so a Windows argument such as "/X=1" passes through whole;
        // "--quiet=x" has a value, matches no flag below and is kept in the rest.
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
        if (name == "--quiet" && !hasValue) {
            options.quiet = true;
            continue;
        }
        // --ui and --scale have their values checked; the three path options store their value as
        // given.
        const bool word = name == "--ui" || name == "--scale";
        if (!target && !word) {
            rest.push_back(arg);
            continue;
        }
        // The next word is taken whatever it is, so "--answers --quiet" sets answers to "--quiet";
        // an option that is the last word throws.
        if (!hasValue) {
            if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs a value");
            value = args[++i];
        }
        // "--answers=" with nothing after the '=' throws as well.
        if (value.empty()) throw std::invalid_argument(name + " needs a value");
        if (name == "--ui") {
            if (value != "window" && value != "headless")
                throw std::invalid_argument("--ui: unknown frontend '" + value +
                                            "' (window or headless)");
            options.ui = value;
        } else if (name == "--scale") {
            // Accepts only one or two digits with a value of at least 1, so 1 to 99; "07" becomes
            // 7 and "0" is refused. The length is checked before std::stoi, and the empty value
            // was refused above, so stoi always gets a short run of digits.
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
           "                       first button where no rule answers; at a prompt for a disk,\n"
           "                       put the next disk into the drive first\n"
           "  --quiet              headless, print nothing but errors (no progress, no summary)\n"
           "  --transcript FILE    write every dialog, message box and answer to FILE (JSON "
           "Lines)\n"
           "  --snapshots DIR      save PNG pictures of the windows in DIR\n"
           "In the window: Ctrl+F4 puts the next disk into the floppy drive (after the last, the\n"
           "first again), Ctrl+F3 takes it out, Ctrl+F12 saves a picture of the display in the\n"
           "snapshot folder.\n";
}

// Setup errors come first and end the call before the program starts; after that, the status is
// whatever RunUnder returns.
int RunHeadless(const FrontendOptions& options, const std::function<int()>& body) {
    HeadlessFrontend::Options frontendOptions;
    std::unique_ptr<Transcript> transcript;
    try {
        // The answers file is read only when one is named; the program's rules are parsed in every
        // case, labelled so that an error says where they came from.
        if (!options.answers.empty()) frontendOptions.rules = LoadAnswerRules(options.answers);
        frontendOptions.programRules =
            ParseAnswerRules(options.programRules, "the program's rules");
        transcript = OpenTranscript(options);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return kFrontendErrorExit;
    }
    frontendOptions.acceptDefaults = options.acceptDefaults;
    frontendOptions.snapshotFolder = options.snapshots;
    // Lines are rewritten in place only when standard output is a terminal.
    RunProgress progress(std::cout, ::isatty(STDOUT_FILENO) != 0, options.quiet,
                         options.statusMeanings);
    // Without status meanings the frontend gets no progress object, and neither progress lines nor
    // a summary are printed.
    if (!options.statusMeanings.empty()) frontendOptions.progress = &progress;
    // OpenTranscript always returns an object (one that writes nowhere when no file is named), so
    // dereferencing it is sound.
    HeadlessFrontend frontend(std::move(frontendOptions), *transcript);
    const int code = RunUnder(frontend, *transcript, body);
    if (!options.statusMeanings.empty()) progress.Summary(code);
    return code;
}

// Cases in order: --ui headless, or no --ui with answers or --accept-defaults, runs headless; no
// --ui, a program that asks nothing and no display runs headless; no --ui, a program that asks and
// no display is an error; everything else, including --ui window without a display, goes to
// RunWindow.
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
