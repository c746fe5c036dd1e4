#include "platform/machine/multimedia_log.h"

#include <utility>

#include "platform/machine/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/user/message_queue.h"

namespace platform {
namespace {

// The log belongs to the machine: a new machine starts with an empty one. The observer is the
// process's.
std::vector<StandInCall>& Calls() {
    return CurrentMachineSession().standInCalls;
}

StandInObserver& Observer() {
    return ProcessMachineState().standInObserver;
}

}  // namespace

const std::vector<StandInCall>& StandInCalls() {
    return Calls();
}

void ClearStandInCalls() {
    Calls().clear();
}

StandInObserver SetStandInObserver(StandInObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}

void LogStandInCall(std::string function, std::string details) {
    auto& calls = Calls();
    calls.push_back(StandInCall{std::move(function), std::move(details), GetTickCount()});
    if (const StandInObserver& observer = Observer()) observer(calls.back());
}

}  // namespace platform
