/*
 * Keeps the current task's timers as a list keyed by window and id, each holding its period,
 * procedure and due time on the task clock. SetTimer adds or restarts an entry, and KillTimer
 * removes it along with any WM_TIMER already queued for it.
 */
#include "platform/user/timers.h"

#include <algorithm>

#include "platform/user/task.h"
#include "platform/user/window.h"

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
    platform::Task& task = platform::CurrentTask();
    if (!IsNull(hwnd) && !IsWindow(hwnd)) return 0;
    if (elapse == 0) elapse = 1;
    if (IsNull(hwnd)) {
        // A null window takes the next task-wide id; the counter skips 0 when it wraps.
        id = task.nextTimerId++;
        if (task.nextTimerId == 0) task.nextTimerId = 1;
    }
    // The same window and id restart the existing timer from the current clock instead of adding a
    // second entry.
    for (auto& t : task.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = task.clock + elapse;
            // For a real window, id 0 is reported as 1.
            return IsNull(hwnd) ? id : (id ? id : 1);
        }
    }
    task.timers.push_back(platform::Timer{hwnd, id, elapse, proc, task.clock + elapse});
    return IsNull(hwnd) ? id : (id ? id : 1);
}

BOOL KillTimer(HWND hwnd, UINT id) {
    platform::Task& task = platform::CurrentTask();
    const auto removed = std::erase_if(
        task.timers, [&](const platform::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // A WM_TIMER of a killed timer is not delivered any more.
    std::erase_if(task.queue, [&](const MSG& m) {
        return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id;
    });
    return removed ? TRUE : FALSE;
}
