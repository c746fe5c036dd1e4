// A program's run under a frontend that is installed for it: the run's end by the frontend, the
// end snapshots and the exit event in the transcript. Shared by the headless run and the window
// frontend's library.
#pragma once

#include <exception>
#include <functional>
#include <iostream>
#include <memory>

#include "platform/base/codepage.h"
#include "platform/frontend/program_runner.h"
#include "platform/frontend/transcript.h"
#include "platform/user/frontend.h"

namespace frontend {

// The transcript the options name, or one that writes nowhere.
inline std::unique_ptr<Transcript> OpenTranscript(const FrontendOptions& options) {
    return options.transcript.empty() ? std::make_unique<Transcript>()
                                      : std::make_unique<Transcript>(options.transcript);
}

// Runs `body` with `frontend` installed and returns its exit code (that of the run the frontend
// ended, after the error has gone to standard error and the transcript). The transcript ends
// with the exit event; the end snapshots are taken last.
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

}  // namespace frontend
