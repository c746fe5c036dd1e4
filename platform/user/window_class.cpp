/*
 * Keeps the current task's list of window classes and the calls that act on it. RegisterClass
 * checks a WNDCLASS, refuses a name its module can already see, and appends a shared WindowClass
 * with a fresh atom and zeroed class bytes. FindWindowClass is the single name look-up behind
 * registering, unregistering and GetClassInfo. The class-word calls and GetClassName reach a class
 * through a window instead.
 */
#include "platform/user/window_class.h"

#include <cstring>
#include <type_traits>

#include "platform/base/codepage.h"
#include "platform/user/task.h"
#include "platform/user/window_class_registry.h"

namespace platform {

namespace {

// Class names match without regard to case, so "Button" and "BUTTON" name one class.
bool SameName(std::string_view a, std::string_view b) {
    return codepage::AnsiEqualNoCase(a, b);
}

}  // namespace

std::shared_ptr<WindowClass> FindWindowClass(std::string_view name, HINSTANCE instance) {
    const auto& classes = CurrentTask().classes;
    // Local classes are tried first, so a module's own class hides a global one of the same name;
    // locals of other modules are never returned.
    for (const auto& c : classes)
        if (!(c->style & CS_GLOBALCLASS) && c->instance == instance && SameName(c->name, name))
            return c;
    for (const auto& c : classes)
        if ((c->style & CS_GLOBALCLASS) && SameName(c->name, name)) return c;
    return nullptr;
}

}  // namespace platform

ATOM RegisterClass(const WNDCLASS* wc) {
    using namespace platform;
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
    if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 40000 ||
        wc->cbWndExtra > 40000)
        return 0;
    const std::string_view name = wc->lpszClassName;
    if (auto existing = FindWindowClass(name, wc->hInstance)) {
        const bool global = existing->style & CS_GLOBALCLASS;
        // Any class the look-up returns is either this module's local class or a global one, so
        // any hit refuses the name.
        if (global || existing->instance == wc->hInstance) return 0;
    }
    Task& task = CurrentTask();
    auto c = std::make_shared<WindowClass>();
    c->name = std::string(name);
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->classExtra = wc->cbClsExtra;
    c->windowExtra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    if (wc->lpszMenuName) c->menuName = wc->lpszMenuName;
    // Atoms count up per task; UnregisterClass leaves the counter as it is.
    c->atom = task.nextClassAtom++;
    c->classBytes.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
    task.classes.push_back(c);
    return c->atom;
}

BOOL UnregisterClass(const char* className, HINSTANCE instance) {
    using namespace platform;
    if (!className) return FALSE;
    auto c = FindWindowClass(className, instance);
    if (!c || c->instance != instance) return FALSE;
    // A class with windows stays, as on the original system.
    if (c.use_count() > 2) return FALSE;
    auto& classes = CurrentTask().classes;
    std::erase(classes, c);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* wc) {
    using namespace platform;
    if (!className || !wc) return FALSE;
    auto c = FindWindowClass(className, instance);
    if (!c) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->classExtra;
    wc->cbWndExtra = c->windowExtra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    // These pointers point into the class's own strings, so they stay good only while that class
    // object lives.
    wc->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

namespace {

WORD ClassWord(HWND hwnd, int offset, const WORD* replacement) {
    const platform::Window* w = platform::LookUpWindow(hwnd);
    if (!w) return 0;
    platform::WindowClass& c = *w->windowClass;
    // Handles pass through their 16-bit word; remove_reference_t gives HandleFromWord the field's
    // own handle type.
    const auto swapHandle = [&](auto& field) {
        const WORD old = HandleWord(field);
        if (replacement)
            field = HandleFromWord<std::remove_reference_t<decltype(field)>>(*replacement);
        return old;
    };
    switch (offset) {
        case GCW_HBRBACKGROUND:
            return swapHandle(c.background);
        case GCW_HCURSOR:
            return swapHandle(c.cursor);
        case GCW_HICON:
            return swapHandle(c.icon);
        case GCW_STYLE: {
            // Only the low 16 bits of the style come back, and a set replaces the whole style with
            // the 16-bit value.
            const WORD old = c.style;
            if (replacement) c.style = *replacement;
            return old;
        }
        default:
            break;
    }
    // Non-negative offsets index the class bytes and need two of them: with 4 extra bytes, offsets
    // 0 to 2 work and 3 gives 0. Negative offsets other than the four above also give 0.
    if (offset < 0 || static_cast<std::size_t>(offset) + 2 > c.classBytes.size()) return 0;
    WORD old = 0;
    std::memcpy(&old, c.classBytes.data() + offset, 2);
    if (replacement) std::memcpy(c.classBytes.data() + offset, replacement, 2);
    return old;
}

}  // namespace

WORD GetClassWord(HWND hwnd, int offset) {
    return ClassWord(hwnd, offset, nullptr);
}

WORD SetClassWord(HWND hwnd, int offset, WORD value) {
    return ClassWord(hwnd, offset, &value);
}

int GetClassName(HWND hwnd, char* buffer, int size) {
    const platform::Window* w = platform::LookUpWindow(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    const std::string& name = w->windowClass->name;
    // The name is cut to size - 1 characters and the copied count is returned: "Edit" into a
    // 3-byte buffer gives "Ed" and 2.
    const int n = std::min<int>(size - 1, static_cast<int>(name.size()));
    std::memcpy(buffer, name.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}
