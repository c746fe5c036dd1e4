// How a program runs headless: the frontend's options on the command line, the run with its
// transcript and snapshots, and the exit status.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace frontend {

struct FrontendOptions {
    std::filesystem::path answers;     // --answers FILE: the rules file
    std::filesystem::path transcript;  // --transcript FILE: JSON Lines
    std::filesystem::path snapshots;   // --snapshots DIR: PNG files of the windows
    bool acceptDefaults = false;       // --accept-defaults
};

// Takes the frontend's options (also written --name=value) out of `args` and leaves the rest;
// throws std::invalid_argument when an option lacks its value.
FrontendOptions TakeFrontendOptions(std::vector<std::string>& args);
// The lines --help shows for these options.
std::string FrontendOptionsHelp();

// Runs `body` (the program) with the headless frontend and returns its exit code. A run the
// frontend ends (an unanswered dialog ...) returns that run's status after the error has been
// written to standard error and the transcript. The transcript ends with the exit event; the end
// snapshots are taken last.
int RunHeadless(const FrontendOptions& options, const std::function<int()>& body);

}  // namespace frontend
