/*
 * Keeps one queue of posted messages per task and hands messages out through TakeReady in a fixed
 * priority. Matching posted messages come first, then the quit flag; WM_PAINT is made for the
 * first window that needs painting, and WM_TIMER for a due timer. GetMessage loops on TakeReady:
 * when nothing is ready it waits through the frontend, or moves the task clock on to the next
 * timer's due time. PeekMessage instead adds one tick to the clock. Each message taken is stamped
 * with that clock, which GetTickCount and GetMessageTime read back. Broadcasts first let the
 * registered joiners run.
 */
#include "platform/user/message_queue.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/user/paint.h"
#include "platform/user/task.h"
#include "platform/user/user_state.h"
#include "platform/user/window.h"

using platform::CurrentTask;
using platform::LookUpWindow;

namespace {

// One tick of the PC's timer: what a PeekMessage that finds nothing lets pass.
constexpr DWORD kIdleTick = 55;

// A null filter admits every window, including the null window of a task message; otherwise only
// the filter window itself or a window IsChild places under it passes.
bool MatchesWindow(HWND filter, HWND hwnd) {
    return IsNull(filter) || hwnd == filter || IsChild(filter, hwnd);
}

// Both bounds 0 mean no range at all. Otherwise the range is inclusive: first WM_KEYDOWN, last
// WM_CHAR takes 0x100 to 0x102, and first greater than last takes nothing.
bool MatchesRange(UINT first, UINT last, UINT message) {
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

// The first window, parents before their children, that needs painting.
HWND FindPaintWindow(HWND hwnd, HWND filter) {
    const platform::Window* w = LookUpWindow(hwnd);
    // An invisible window hides its whole subtree, because the walk stops here and does not
    // descend into its children.
    if (!w || !(w->style & WS_VISIBLE)) return HWND{};
    // A window that needs painting but fails the filter is passed over while its children are
    // still searched, so a filter on a child still finds that child.
    if ((w->needsPaint || w->frameNeedsPaint) && MatchesWindow(filter, hwnd)) return hwnd;
    for (HWND c : w->children)
        if (HWND found = FindPaintWindow(c, filter); !IsNull(found)) return found;
    return HWND{};
}

// Picks the smallest due time among the timers the filter admits, with ties going to the earlier
// entry in task.timers. With dueOnly, only timers whose due time is at or before the task clock
// count.
platform::Timer* NextTimer(HWND filter, bool dueOnly) {
    platform::Task& task = CurrentTask();
    platform::Timer* best = nullptr;
    for (auto& t : task.timers) {
        if (!IsNull(t.hwnd) && !MatchesWindow(filter, t.hwnd)) continue;
        // Timers without a window pass only a null filter.
        if (IsNull(t.hwnd) && !IsNull(filter)) continue;
        if (dueOnly && t.due > task.clock) continue;
        if (!best || t.due < best->due) best = &t;
    }
    return best;
}

// Messages that are only peeked are stamped too, so GetMessageTime moves even when nothing is
// removed.
void Stamp(MSG* msg) {
    platform::Task& task = CurrentTask();
    msg->time = task.clock;
    task.lastMessageTime = static_cast<LONG>(task.clock);
}

// Where a ready message came from: the queue of posted messages (and the quit flag), or the
// window system's own state (paints, timers), which it makes only when the queue is empty.
enum class Source { kNone, kQueue, kSynthesized };

Source TakeReady(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    platform::Task& task = CurrentTask();
    // Scans oldest first and takes the first message passing both filters; skipped older messages
    // keep their place.
    for (auto it = task.queue.begin(); it != task.queue.end(); ++it) {
        if (!MatchesWindow(filter, it->hwnd) || !MatchesRange(first, last, it->message)) continue;
        *msg = *it;
        // Key state changes only when a key message is removed, so peeking without PM_REMOVE
        // leaves GetKeyState as it was.
        if (remove) {
            task.queue.erase(it);
            // The low byte of wParam selects the key's slot; down messages set it and up messages
            // clear it.
            if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP ||
                msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP)
                task.keysDown[msg->wParam & 0xFF] =
                    msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
        }
        Stamp(msg);
        return Source::kQueue;
    }
    // The quit message is handed out whatever the filter window and range are, once no matching
    // posted message remains.
    if (task.quitPosted) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(task.quitCode);
        // A peek without removal leaves the flag set, so the next GetMessage still receives
        // WM_QUIT.
        if (remove) task.quitPosted = false;
        Stamp(msg);
        return Source::kQueue;
    }
    // Paint is made on demand and never queued, so removing it changes nothing: the same window
    // comes back until it is validated.
    if (MatchesRange(first, last, WM_PAINT)) {
        for (HWND top : task.topLevel) {
            if (HWND p = FindPaintWindow(top, filter); !IsNull(p)) {
                *msg = MSG{};
                msg->hwnd = p;
                msg->message = WM_PAINT;
                Stamp(msg);
                return Source::kSynthesized;
            }
        }
    }
    if (MatchesRange(first, last, WM_TIMER)) {
        // Reschedules from the current clock, not from the old due time, so a late timer fires
        // once and does not catch up. For example, due 1000, elapse 500, taken at clock 1700 gives
        // a next due time of 2200.
        if (platform::Timer* t = NextTimer(filter, true)) {
            *msg = MSG{};
            msg->hwnd = t->hwnd;
            msg->message = WM_TIMER;
            msg->wParam = static_cast<WPARAM>(t->id);
            // DispatchMessage calls this procedure instead of a window procedure when it is
            // non-null.
            msg->lParam = reinterpret_cast<LPARAM>(t->proc);
            if (remove) t->due = task.clock + t->elapse;
            Stamp(msg);
            return Source::kSynthesized;
        }
    }
    return Source::kNone;
}

bool TakeReadyMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    return TakeReady(msg, filter, first, last, remove) != Source::kNone;
}

}  // namespace

namespace platform {

namespace {

std::vector<BroadcastJoiner>& Joiners() {
    // The joiners live in ProcessUserState rather than in the current task.
    return ProcessUserState().broadcastJoiners;
}

void LetServicesJoin(UINT message) {
    for (BroadcastJoiner joiner : Joiners()) joiner(message);
}

}  // namespace

// Duplicates are detected by comparing function pointers, and joiners run in the order they were
// added.
void AddBroadcastJoiner(BroadcastJoiner joiner) {
    auto& joiners = Joiners();
    if (std::find(joiners.begin(), joiners.end(), joiner) == joiners.end())
        joiners.push_back(joiner);
}

}  // namespace platform

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        // Joiners run before topLevel is read, so a window they create receives this broadcast.
        platform::LetServicesJoin(message);
        // Copied, so that handlers which create or destroy top-level windows do not disturb the
        // loop; a handle that no longer resolves is skipped.
        const std::vector<HWND> windows = CurrentTask().topLevel;
        for (HWND w : windows)
            if (const platform::Window* target = LookUpWindow(w))
                CallWindowProc(target->proc, w, message, wParam, lParam);
        return 0;
    }
    const platform::Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    return CallWindowProc(w->proc, hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    platform::Task& task = CurrentTask();
    if (hwnd == HWND_BROADCAST) {
        platform::LetServicesJoin(message);
        // Posted copies carry time 0; Stamp sets the real time when the message is taken.
        for (HWND w : task.topLevel) task.queue.push_back(MSG{w, message, wParam, lParam, 0, {}});
        return TRUE;
    }
    // A null window is accepted and queues a message for the task.
    if (!IsNull(hwnd) && !LookUpWindow(hwnd)) return FALSE;
    task.queue.push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
    return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return FALSE;
    platform::Task& task = CurrentTask();
    while (!TakeReadyMessage(msg, hwnd, first, last, true)) {
        // Looks for the earliest timer under the same filter, whether due or not, to know how far
        // the clock may jump.
        const platform::Timer* next = NextTimer(hwnd, false);
        const std::optional<DWORD> due =
            next ? std::optional<DWORD>(next->due) : std::optional<DWORD>();
        // A true answer from WaitForInput means input may have arrived, so the queue is checked
        // again before the clock moves.
        if (platform::CurrentFrontend().WaitForInput(due)) continue;
        // With no input and no timer the loop could never end, so the run stops with exit code 1.
        if (!due) throw platform::RunEnded("the program waits, but nothing can happen any more", 1);
        // max keeps the clock from ever going back.
        task.clock = std::max(task.clock, *due);
    }
    // msg is filled for WM_QUIT as well; only the return value differs.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT options) {
    if (!msg) return FALSE;
    // Only the PM_REMOVE bit of options is read here.
    const Source source = TakeReady(msg, hwnd, first, last, options & PM_REMOVE);
    // Finding the queue empty takes a tick of the clock, also when the window system then hands
    // out a paint or a timer: a loop that peeks without dispatching still sees time pass.
    if (source != Source::kQueue && !platform::CurrentFrontend().Peeked())
        CurrentTask().clock += kIdleTick;
    return source != Source::kNone ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    // Only WM_KEYDOWN counts: WM_SYSKEYDOWN and any key outside the five below make no character.
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    char c = 0;
    switch (msg->wParam) {
        case VK_RETURN:
            c = '\r';
            break;
        case VK_ESCAPE:
            c = 0x1B;
            break;
        case VK_TAB:
            c = '\t';
            break;
        case VK_BACK:
            c = '\b';
            break;
        case VK_SPACE:
            c = ' ';
            break;
        default:
            return FALSE;
    }
    // The character comes right after its key, before anything posted later.
    auto& queue = CurrentTask().queue;
    // The WM_CHAR keeps the key message's lParam and time.
    queue.push_front(MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(c), msg->lParam, msg->time, {}});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    // A message with a null window reaches no window procedure; only a WM_TIMER that carries a
    // timer procedure is delivered, to that procedure.
    if (!msg || IsNull(msg->hwnd)) {
        if (msg && msg->message == WM_TIMER && msg->lParam) {
            reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        }
        return 0;
    }
    platform::Window* w = LookUpWindow(msg->hwnd);
    if (!w) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (msg->message == WM_PAINT) {
        // The flag is cleared before WM_NCPAINT is sent, so a handler that dispatches again does
        // not repeat the frame paint.
        if (w->frameNeedsPaint) {
            w->frameNeedsPaint = false;
            SendMessage(msg->hwnd, WM_NCPAINT, 0, 0);
        }
        // Looked up again because the WM_NCPAINT handler may have destroyed the window or cleared
        // needsPaint.
        w = LookUpWindow(msg->hwnd);
        if (!w || !w->needsPaint) return 0;
        // Cleared so that the check after the call shows whether this handler painted.
        w->paintedSinceDispatch = false;
        const LRESULT r = CallWindowProc(w->proc, msg->hwnd, WM_PAINT, 0, 0);
        // A handler that never began painting would be asked again and again.
        if (platform::Window* after = LookUpWindow(msg->hwnd);
            after && !after->paintedSinceDispatch)
            ValidateRect(msg->hwnd, nullptr);
        return r;
    }
    return CallWindowProc(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Only sets the flag; a second call overwrites the code, and WM_QUIT appears once no matching
// posted message is left.
void PostQuitMessage(int exitCode) {
    platform::Task& task = CurrentTask();
    task.quitPosted = true;
    task.quitCode = exitCode;
}

SHORT GetKeyState(int virtualKey) {
    // Only the low byte selects the slot. 0x8000 as SHORT is negative, which is how "down" is
    // reported; no toggle bit is ever set.
    return CurrentTask().keysDown[static_cast<std::size_t>(virtualKey) & 0xFF]
               ? static_cast<SHORT>(0x8000)
               : 0;
}

BOOL GetInputState() {
    // Counts the keyboard range 0x100 to 0x106 and the mouse range 0x200 to 0x203; paint, timer
    // and quit are not counted because they are never queued.
    for (const MSG& m : CurrentTask().queue)
        if ((m.message >= WM_KEYDOWN && m.message <= WM_SYSCHAR) ||
            (m.message >= WM_MOUSEMOVE && m.message <= WM_LBUTTONDBLCLK))
            return TRUE;
    return FALSE;
}

DWORD GetTickCount() {
    // The clock moves only through PeekMessage ticks, GetMessage's jumps to timers and whatever
    // the frontend sets, so this is simulated time.
    return CurrentTask().clock;
}

namespace platform {

bool TakeReadyMessage(MSG* msg) {
    // Uses a null filter and the full range, and leaves the clock untouched, unlike PeekMessage.
    return msg && ::TakeReadyMessage(msg, HWND{}, 0, 0, true);
}

std::optional<DWORD> NextTimerDue() {
    // Returns the earliest timer of any window, due or not.
    const Timer* t = NextTimer(HWND{}, false);
    return t ? std::optional<DWORD>(t->due) : std::nullopt;
}

}  // namespace platform

LONG GetMessageTime() {
    // Updated by Stamp, including for peeked messages.
    return CurrentTask().lastMessageTime;
}
