// The completion steps of an install run that other parts of the installer bring: the follow-up
// program, the consent to the configuration changes and the Program Manager group. The run calls
// each at its place in the completion; an empty function means there is nothing to do. The one
// place that builds the run (installer/ui/run_wiring.cpp) fills them, so that the engine never
// includes the parts above it.
#pragma once

#include <functional>
#include <string>

namespace installer::engine {

struct CompletionSteps {
    // Starts the follow-up program of phase 1 (before the installation) or 2 (after it).
    std::function<void(int phase)> startFollowUpProgram;
    // Runs the consent dialog with the target directory; false when the dialog could not be
    // made or a file could not be changed as the script asks (after the step's own message).
    std::function<bool(const std::string& targetDirectory)> runConsentDialog;
    // The group step for entry `entry` (from 0) of the script's group lists; false when the
    // entry's item could not be handed to the Program Manager (after the step's message).
    std::function<bool(int entry)> runGroupStep;
};

}  // namespace installer::engine
