#include "platform/user/task.h"

#include "platform/gdi/raster_surface.h"
#include "platform/user/window.h"

namespace platform {

Window::Window() = default;
Window::~Window() = default;

Task& CurrentTask() {
    static Task task;  // the one task of this process
    return task;
}

Window* LookUpWindow(HWND hwnd) {
    return CurrentTask().windows.Find(hwnd);
}

HWND TopLevelOf(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    while (w && (w->style & WS_CHILD) && LookUpWindow(w->parent)) {
        hwnd = w->parent;
        w = LookUpWindow(hwnd);
    }
    return w ? hwnd : HWND{};
}

void ResetTask() {
    Task& task = CurrentTask();
    const std::vector<HWND> topLevel = task.topLevel;
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) DestroyWindow(*it);
    task.topLevel.clear();
    task.queue.clear();
    task.quitPosted = false;
    task.quitCode = 0;
    task.clock = 0;
    task.lastMessageTime = 0;
    task.timers.clear();
    task.nextTimerId = 1;
    task.focus = {};
    task.active = {};
    task.keysDown = {};
    std::vector<HGLOBAL> blocks;
    task.memory.ForEach([&](HGLOBAL h, const GlobalBlock&) { blocks.push_back(h); });
    for (HGLOBAL h : blocks) task.memory.Remove(h);
    task.memoryUsed = 0;
    task.memoryLimit = 0;
    std::vector<HMENU> menus;
    task.menus.ForEach([&](HMENU h, const Menu&) { menus.push_back(h); });
    for (HMENU h : menus) task.menus.Remove(h);
    task.windowObjects.clear();
    task.application = nullptr;
    task.errorMode = 0;
    task.windowsVersion = 0x0A03;
}

}  // namespace platform
