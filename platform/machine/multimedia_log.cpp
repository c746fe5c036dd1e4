#include "platform/machine/multimedia_log.h"

#include <utility>

#include "platform/machine/machine.h"
#include "platform/user/message_queue.h"

namespace platform {
namespace {

struct Log {
    std::vector<StandInCall> calls;
    StandInObserver observer;
    std::uint32_t machineGeneration = 0;
};

// The log belongs to the machine: a new machine starts with an empty one.
Log& TheLog() {
    static Log log;
    if (log.machineGeneration != MachineGeneration()) {
        log.calls.clear();
        log.machineGeneration = MachineGeneration();
    }
    return log;
}

}  // namespace

const std::vector<StandInCall>& StandInCalls() {
    return TheLog().calls;
}

void ClearStandInCalls() {
    TheLog().calls.clear();
}

StandInObserver SetStandInObserver(StandInObserver observer) {
    return std::exchange(TheLog().observer, std::move(observer));
}

void LogStandInCall(std::string function, std::string details) {
    Log& log = TheLog();
    log.calls.push_back(StandInCall{std::move(function), std::move(details), GetTickCount()});
    if (log.observer) log.observer(log.calls.back());
}

}  // namespace platform
