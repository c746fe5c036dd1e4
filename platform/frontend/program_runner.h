// How a program runs under a frontend: the frontend's options on the command line, the choice of
// frontend, the run with its transcript and snapshots, and the exit status.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace frontend {

struct FrontendOptions {
    std::string ui;                    // --ui window|headless; empty: chosen by the rule below
    int scale = 0;                     // --scale N: the window's whole factor; 0 the largest
    std::filesystem::path answers;     // --answers FILE: the rules file
    std::filesystem::path transcript;  // --transcript FILE: JSON Lines
    std::filesystem::path snapshots;   // --snapshots DIR: PNG files of the windows
    bool acceptDefaults = false;       // --accept-defaults
    bool quiet = false;                // --quiet: headless, nothing but errors is printed
    // Given by the program, not the command line: its own rules for the questions an unattended
    // run answers alike (HeadlessFrontend::Options::programRules), as an answers file's text,
    // and, for a program that reports its progress, what each exit status means.
    std::string programRules;
    std::map<int, std::string> statusMeanings;
};

// Takes the frontend's options (also written --name=value) out of `args` and leaves the rest;
// throws std::invalid_argument when an option lacks its value or has a wrong one.
FrontendOptions TakeFrontendOptions(std::vector<std::string>& args);
// The lines --help shows for these options.
std::string FrontendOptionsHelp();

// Runs `body` (the program) with the headless frontend and returns its exit code. A run the
// frontend ends (an unanswered dialog ...) returns that run's status after the error has been
// written to standard error and the transcript. The transcript ends with the exit event; the end
// snapshots are taken last. A program with status meanings has its progress and, at the end, a
// summary printed on standard output (run_progress.h), unless --quiet.
int RunHeadless(const FrontendOptions& options, const std::function<int()>& body);

// Whether a program puts questions to its user (dialogs that wait for an answer).
enum class Asks { kQuestions, kNothing };

// Runs `body` with the frontend the options choose: the one --ui names; otherwise the window
// when the host has a display and neither answers nor --accept-defaults are given, headless when
// they are. Without a display and without answers a program that asks questions cannot be driven
// by anyone: a message naming the options goes to standard error and the status is 2, as for a
// window that cannot be opened; a program that asks nothing (plover, whose only dialog closes
// itself) runs headless then.
int RunProgram(const FrontendOptions& options, const std::function<int()>& body,
               Asks asks = Asks::kQuestions);

}  // namespace frontend
