// The log of the machine's stand-in services: every call the multimedia library, the 3-D control
// library and the MCI devices receive, in order, with the time of the layer's clock. Tests read it
// to see what a program asked of them, and a transcript can follow it through the observer. The
// log starts afresh when the current machine changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/win_types.h"

namespace platform {

struct StandInCall {
    std::string function;  // "SNDPLAYSOUND", "CTL3DREGISTER", "MCI_OPEN", "MM_MCINOTIFY", ...
    std::string details;   // the arguments and what the stand-in made of them, ANSI
    DWORD time = 0;        // GetTickCount() when it was called
};

const std::vector<StandInCall>& StandInCalls();
void ClearStandInCalls();
// Called with every new entry (null: nobody). Returns the previous observer.
using StandInObserver = std::function<void(const StandInCall&)>;
StandInObserver SetStandInObserver(StandInObserver observer);

// Adds an entry (for the stand-ins themselves).
void LogStandInCall(std::string function, std::string details);

}  // namespace platform
