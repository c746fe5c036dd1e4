/*
 * Keeps the process's one user state in a function-local static and reaches the window table
 * through it; TopLevelOf climbs parent links, and ResetTask tears a run down between programs.
 */
#include "platform/user/task.h"

#include "platform/gdi/raster_surface.h"
#include "platform/user/user_state.h"
#include "platform/user/window.h"

namespace platform {

Window::Window() = default;
Window::~Window() = default;

UserState& ProcessUserState() {
    static UserState state;
    return state;
}

Task& CurrentTask() {
    return ProcessUserState().task;  // the one task of this process
}

Window* LookUpWindow(HWND hwnd) {
    return CurrentTask().windows.Find(hwnd);
}

HWND TopLevelOf(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    // Climbs only while the window is a child whose parent is still in the table; an unknown hwnd
    // gives a null handle.
    while (w && (w->style & WS_CHILD) && LookUpWindow(w->parent)) {
        hwnd = w->parent;
        w = LookUpWindow(hwnd);
    }
    return w ? hwnd : HWND{};
}

void ResetTask() {
    Task& task = CurrentTask();
    // Iterating a copy keeps the loop valid if DestroyWindow removes entries from topLevel;
    // reverse order destroys the newest windows first.
    const std::vector<HWND> topLevel = task.topLevel;
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) DestroyWindow(*it);
    // Only the TaskSession base is reassigned, so the TaskResources part (classes, modules,
    // templates) survives.
    static_cast<TaskSession&>(task) = TaskSession{};
}

}  // namespace platform
