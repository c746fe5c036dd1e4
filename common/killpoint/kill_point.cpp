#include "common/killpoint/kill_point.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace killpoint {
namespace {

// The operation to stop at, read once: 0 (the variable unset or not a number) counts nothing.
unsigned long StopAt() {
    const char* text = std::getenv("KIT_KILL_AT");
    if (text == nullptr) return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' ? value : 0;
}

}  // namespace

void Reached() {
    // The process-wide count is the point of this aid: a kill point is numbered across every
    // module of the program.
    static const unsigned long stopAt = StopAt();
    if (stopAt == 0) return;
    static std::atomic<unsigned long> count{0};
    if (count.fetch_add(1) + 1 == stopAt) std::raise(SIGKILL);
}

}  // namespace killpoint
