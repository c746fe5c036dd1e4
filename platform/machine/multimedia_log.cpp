#include "platform/machine/multimedia_log.h"

#include <utility>

#include "platform/machine/machine.h"
#include "platform/machine/per_machine.h"
#include "platform/user/message_queue.h"

namespace platform {
namespace {

// The log belongs to the machine: a new machine starts with an empty one. The observer is the
// process's.
struct Log {
    PerMachine<std::vector<StandInCall>> calls;
    StandInObserver observer;
};

Log& TheLog() {
    static Log log;
    return log;
}

}  // namespace

const std::vector<StandInCall>& StandInCalls() {
    return TheLog().calls.Get();
}

void ClearStandInCalls() {
    TheLog().calls.Get().clear();
}

StandInObserver SetStandInObserver(StandInObserver observer) {
    return std::exchange(TheLog().observer, std::move(observer));
}

void LogStandInCall(std::string function, std::string details) {
    Log& log = TheLog();
    auto& calls = log.calls.Get();
    calls.push_back(StandInCall{std::move(function), std::move(details), GetTickCount()});
    if (log.observer) log.observer(calls.back());
}

}  // namespace platform
