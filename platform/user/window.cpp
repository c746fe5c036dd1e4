/*
 * Implements creation, destruction, family queries, text, state, geometry, window words,
 * properties, focus and default message handling over the current task's window table. Each window
 * is owned by task.windows and reached by handle through LookUpWindow. Top-level windows are
 * listed in task.topLevel and children in their parent's children vector, and those orders drive
 * GetWindow and reactivation. SendMessage runs window procedures that may change or destroy the
 * window, so methods look it up again after each send before touching it. Activation, focus and
 * the frontend's show and destroy notices are kept in step with visibility and destruction.
 */
#include "platform/user/window.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/display.h"
#include "platform/gdi/raster_surface.h"
#include "platform/user/dialog_data.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/paint_internal.h"
#include "platform/user/scroll_bar_mouse.h"
#include "platform/user/task.h"
#include "platform/user/window_class_registry.h"
#include "platform/user/window_geometry.h"

using platform::CurrentTask;
using platform::LookUpWindow;
using platform::Window;

namespace {

// Tells the frontend once per top-level window that it has appeared; a dialog announces itself
// first. Children and windows already announced are skipped. everShown also decides whether
// DestroyWindow later reports the window's end.
void AnnounceFirstShow(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    if (!w || w->everShown || (w->style & WS_CHILD)) return;
    w->everShown = true;
    platform::Frontend& frontend = platform::CurrentFrontend();
    if (w->dialog) w->dialog->AnnounceShown(frontend, hwnd);
    frontend.WindowShown(hwnd);
}

// The active window shows its caption in the active colours, and it may realise its own
// palette in the foreground.
void Activate(HWND hwnd) {
    platform::Task& task = CurrentTask();
    if (task.active == hwnd) return;
    // Invalidates the frame of the window losing activation and of the one gaining it, so both
    // captions are redrawn in their new colours.
    platform::InvalidateFrame(std::exchange(task.active, hwnd));
    platform::InvalidateFrame(hwnd);
    // Sent only after task.active is updated, so the procedure already sees itself as active.
    if (!IsNull(hwnd)) SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
}

// The surface of a top-level window follows its size, within what a screen could show.
constexpr int kMaxSurfaceSide = 4096;

// Bounds a surface side to 0..4096: for example, 5000 gives 4096 and -3 gives 0.
int SurfaceSide(int side) {
    return std::clamp(side, 0, kMaxSurfaceSide);
}

// Drops what the task holds for a departing window: its queued messages, its timers, and focus or
// activation pointing at it. Its pending messages and timers therefore never reach a removed
// handle.
void ForgetWindow(HWND hwnd) {
    platform::Task& task = CurrentTask();
    std::erase_if(task.queue, [&](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(task.timers, [&](const platform::Timer& t) { return t.hwnd == hwnd; });
    if (task.focus == hwnd) task.focus = {};
    if (task.active == hwnd) task.active = {};
}

}  // namespace

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  void* param) {
    if (!className) return HWND{};
    auto windowClass = platform::FindWindowClass(className, instance);
    if (!windowClass) return HWND{};
    const bool child = style & WS_CHILD;
    // A child needs an existing parent. A top-level window may have none, but a non-null owner
    // must exist.
    if (child && !LookUpWindow(parent)) return HWND{};
    if (!child && !IsNull(parent) && !LookUpWindow(parent)) return HWND{};

    // CW_USEDEFAULT places the window at 0,0 and sizes it to half the screen in each direction.
    if (x == CW_USEDEFAULT) x = 0;
    if (y == CW_USEDEFAULT) y = 0;
    if (width == CW_USEDEFAULT) width = gdi::kScreenWidth / 2;
    if (height == CW_USEDEFAULT) height = gdi::kScreenHeight / 2;

    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.windowClass = windowClass;
    w.proc = windowClass->proc;
    w.instance = instance;
    // WS_VISIBLE is held back and applied at the end through ShowWindow, so the window is shown
    // only after WM_CREATE succeeds.
    w.style = style & ~WS_VISIBLE;
    // A negative width or height gives an empty extent rather than an inverted rectangle.
    w.rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    // The extra bytes are sized by the class and start zeroed.
    w.extra.assign(static_cast<std::size_t>(windowClass->windowExtra), 0);
    if (windowName) w.text = windowName;
    if (child) {
        w.parent = parent;
        w.id = HandleWord(menuOrId);
    } else {
        // The owner is the top-level ancestor of the given window.
        w.owner = platform::TopLevelOf(parent);
        w.menu = menuOrId;
        w.surface = std::make_unique<gdi::RasterSurface>(SurfaceSide(w.rect.Width()),
                                                         SurfaceSide(w.rect.Height()));
    }
    platform::Task& task = CurrentTask();
    const HWND hwnd = task.windows.Add(std::move(owned));
    // The table can fail to hand out a handle; creation then ends with a null result.
    if (IsNull(hwnd)) return hwnd;
    Window* created = LookUpWindow(hwnd);
    // The handle is stored so that code holding only the Window, such as ReadField, can call
    // handle-based functions.
    created->handle = hwnd;
    if (child)
        LookUpWindow(parent)->children.push_back(hwnd);
    else
        task.topLevel.push_back(hwnd);
    // Links a top-level window's menu bar to it. DestroyWindow destroys the menu only while this
    // link still names the window.
    if (platform::Menu* m = task.menus.Find(created->menu); m && !child) m->window = hwnd;

    // The structure lives on the stack, so the pointer in lParam is valid only during the two
    // sends below.
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    const LPARAM lp = reinterpret_cast<LPARAM>(&cs);
    // WM_NCCREATE answering 0 or WM_CREATE answering -1 destroys the half-made window and returns
    // null.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, lp) || SendMessage(hwnd, WM_CREATE, 0, lp) == -1) {
        DestroyWindow(hwnd);
        return HWND{};
    }
    // A procedure may have destroyed the window during creation.
    if (!IsWindow(hwnd)) return HWND{};
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = LookUpWindow(hwnd);
    // The destroying flag makes a repeated DestroyWindow on a window already being torn down
    // return FALSE instead of running twice.
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    platform::Task& task = CurrentTask();
    const bool child = w->style & WS_CHILD;

    if (!child) {
        // Owned windows go first, as their owner is about to disappear.
        const std::vector<HWND> all = task.topLevel;
        for (HWND other : all)
            if (const Window* o = LookUpWindow(other); o && o->owner == hwnd) DestroyWindow(other);
    }
    w = LookUpWindow(hwnd);
    // A visible child's former area in its parent is invalidated so the parent repaints what the
    // child covered.
    if (child && (w->style & WS_VISIBLE)) platform::InvalidateParentArea(w->parent, w->rect);

    // WM_DESTROY reaches the window before its children are destroyed; WM_NCDESTROY comes after
    // them.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    w = LookUpWindow(hwnd);
    if (!w) return TRUE;
    // Iterates over a copy because each child's destruction erases it from this vector.
    const std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyWindow(c);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);

    w = LookUpWindow(hwnd);
    if (!w) return TRUE;
    ForgetWindow(hwnd);
    if (child) {
        if (Window* p = LookUpWindow(w->parent)) std::erase(p->children, hwnd);
    } else {
        std::erase(task.topLevel, hwnd);
        // The menu is destroyed only if it is still this window's bar.
        if (platform::Menu* m = task.menus.Find(w->menu); m && m->window == hwnd)
            DestroyMenu(w->menu);  // the menu bar goes with its window
    }
    // Read before Remove, after which w no longer points to a live window.
    const bool wasShown = w->everShown && !child;
    task.windows.Remove(hwnd);
    if (wasShown) platform::CurrentFrontend().WindowDestroyed(hwnd);
    // When a top-level destruction leaves nothing active, the last visible window in task.topLevel
    // is activated.
    if (!child && IsNull(task.active) && !task.topLevel.empty()) {
        for (auto it = task.topLevel.rbegin(); it != task.topLevel.rend(); ++it)
            if (IsWindowVisible(*it)) {
                Activate(*it);
                break;
            }
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return LookUpWindow(hwnd) != nullptr;
}

HWND GetParent(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    if (!w) return HWND{};
    // For a child this gives its parent; for a top-level window, its owner.
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    const Window* w = LookUpWindow(hwnd);
    if (!w) return HWND{};
    if (relation == GW_CHILD) return w->children.empty() ? HWND{} : w->children.front();
    if (relation == GW_OWNER) return (w->style & WS_CHILD) ? HWND{} : w->owner;
    // Siblings are task.topLevel for a top-level window and the parent's children for a child.
    // With siblings {A, B, C}, NEXT of C and PREV of A are both null.
    const std::vector<HWND>* siblings = &CurrentTask().topLevel;
    if (w->style & WS_CHILD) siblings = &LookUpWindow(w->parent)->children;
    if (siblings->empty()) return HWND{};
    const auto it = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings->front();
        case GW_HWNDLAST:
            return siblings->back();
        case GW_HWNDNEXT:
            return (it == siblings->end() || it + 1 == siblings->end()) ? HWND{} : *(it + 1);
        case GW_HWNDPREV:
            return (it == siblings->begin() || it == siblings->end()) ? HWND{} : *(it - 1);
        default:
            return HWND{};
    }
}

BOOL IsChild(HWND parent, HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    // Climbs parents only while the window is a child, so ownership never counts. A match at any
    // depth gives TRUE.
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent) return TRUE;
        w = LookUpWindow(w->parent);
    }
    return FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    // Only children report an id.
    return (w && (w->style & WS_CHILD)) ? w->id : 0;
}

void SetWindowText(HWND hwnd, const char* text) {
    // A null text is sent as an empty string.
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Cleared first, so a procedure that writes nothing leaves an empty string. The size passed on
    // is capped at 0xFFFF.
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT,
                                        static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                        reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // No change is needed when the window is already in the requested state, so no message is
    // sent. For example, enabling an enabled window returns FALSE at once.
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // Focus leaves a window being disabled before WM_ENABLE is sent.
    if (!enable && CurrentTask().focus == hwnd) SetFocus(HWND{});
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    // Every command other than SW_HIDE shows the window.
    const bool show = command != SW_HIDE;
    if (show == static_cast<bool>(wasVisible)) {
        // A window already visible still gets its first-show notice if it never had one.
        if (show) AnnounceFirstShow(hwnd);
        return wasVisible;
    }
    // Sent before the style changes, so the procedure still sees the old visibility.
    SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    w = LookUpWindow(hwnd);
    if (!w) return wasVisible;
    const bool child = w->style & WS_CHILD;
    if (show) {
        w->style |= WS_VISIBLE;
        platform::InvalidateWhole(hwnd);
        // Only top-level windows activate, and not for SW_SHOWNA or SW_SHOWNOACTIVATE.
        if (!child && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) Activate(hwnd);
        AnnounceFirstShow(hwnd);
    } else {
        w->style &= ~WS_VISIBLE;
        if (child) platform::InvalidateParentArea(w->parent, w->rect);
        platform::Task& task = CurrentTask();
        // Focus inside a hidden window, and its activation, are cleared directly, without
        // WM_KILLFOCUS and without activating another window.
        if (task.focus == hwnd || IsChild(hwnd, task.focus)) task.focus = {};
        if (task.active == hwnd) task.active = {};
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    // Climbs to the first top-level window. A child whose parent cannot be found counts as
    // invisible.
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!(w->style & WS_CHILD)) return TRUE;
        w = LookUpWindow(w->parent);
    }
    return FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return FALSE;
    const RECT old = w->rect;
    // As in CreateWindow, negative sizes become 0.
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    const bool child = w->style & WS_CHILD;
    if (!child && w->surface)
        w->surface->Resize(SurfaceSide(w->rect.Width()), SurfaceSide(w->rect.Height()));
    // WM_MOVE is sent only when the origin changed. Each coordinate is cut to 16 bits, so x = -5
    // arrives as 0xFFFB.
    if (old.left != w->rect.left || old.top != w->rect.top)
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    w = LookUpWindow(hwnd);
    if (!w) return TRUE;
    // WM_SIZE carries the client size, not the window size.
    if (old.Width() != w->rect.Width() || old.Height() != w->rect.Height())
        SendMessage(hwnd, WM_SIZE, 0,
                    MAKELPARAM(static_cast<WORD>(platform::ClientWidth(*w)),
                               static_cast<WORD>(platform::ClientHeight(*w))));
    w = LookUpWindow(hwnd);
    if (!w) return TRUE;
    // A top-level window's surface is new after a move: everything is drawn again.
    if (!child || repaint) platform::InvalidateWhole(hwnd);
    // A visible child moved with repaint also leaves its old place in the parent to be redrawn.
    if (child && repaint && (w->style & WS_VISIBLE)) platform::InvalidateParentArea(w->parent, old);
    return TRUE;
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    const Window* w = LookUpWindow(hwnd);
    *rect = w ? RECT{0, 0, platform::ClientWidth(*w), platform::ClientHeight(*w)} : RECT{};
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (rect) *rect = platform::WindowRectOnScreen(hwnd);
}

void ClientToScreen(HWND hwnd, POINT* point) {
    if (!point) return;
    const POINT o = platform::ClientOriginOnScreen(hwnd);
    point->x += o.x;
    point->y += o.y;
}

void ScreenToClient(HWND hwnd, POINT* point) {
    if (!point) return;
    const POINT o = platform::ClientOriginOnScreen(hwnd);
    point->x -= o.x;
    point->y -= o.y;
}

namespace {

// The window fields that negative offsets address, as 32-bit values.
bool ReadField(const Window& w, int offset, LONG& value) {
    // GWW_HWNDPARENT goes through GetParent, so a top-level window reports its owner. Negative
    // offsets not listed here, GWL_WNDPROC among them, fall through to ExtraValue, which gives 0.
    switch (offset) {
        case GWW_HINSTANCE:
            value = HandleWord(w.instance);
            return true;
        case GWW_HWNDPARENT:
            value = HandleWord(GetParent(w.handle));
            return true;
        case GWW_ID:
            value = w.id;
            return true;
        case GWL_STYLE:
            value = static_cast<LONG>(w.style);
            return true;
        case GWL_EXSTYLE:
            value = static_cast<LONG>(w.exStyle);
            return true;
        default:
            return false;
    }
}

// The value of `T` at `offset` of the extra bytes; with `replacement`, stored there instead. 0 (and
// nothing stored) when the value does not lie wholly inside them.
template <class T>
T ExtraValue(Window& w, int offset, const T* replacement = nullptr) {
    // The value must lie wholly inside the extra bytes. With 4 extra bytes, a LONG at offset 2
    // needs bytes 2..5 and reads as 0, while offset 0 fits.
    if (offset < 0 || static_cast<std::size_t>(offset) + sizeof(T) > w.extra.size()) return 0;
    T value = 0;
    std::memcpy(&value, w.extra.data() + offset, sizeof(T));
    // The old value is read before it is overwritten and is returned as the previous value.
    if (replacement) std::memcpy(w.extra.data() + offset, replacement, sizeof(T));
    return value;
}

}  // namespace

WORD GetWindowWord(HWND hwnd, int offset) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    LONG field = 0;
    // A field read as a word keeps only its low 16 bits.
    if (ReadField(*w, offset, field)) return static_cast<WORD>(field);
    return ExtraValue<WORD>(*w, offset);
}

WORD SetWindowWord(HWND hwnd, int offset, WORD value) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    // Among the fields, only id and instance can be written as words. Other negative offsets reach
    // ExtraValue, which stores nothing and returns 0.
    if (offset == GWW_ID) return std::exchange(w->id, value);
    if (offset == GWW_HINSTANCE)
        return HandleWord(std::exchange(w->instance, HandleFromWord<HINSTANCE>(value)));
    return ExtraValue<WORD>(*w, offset, &value);
}

LONG GetWindowLong(HWND hwnd, int offset) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    LONG field = 0;
    if (ReadField(*w, offset, field)) return field;
    return ExtraValue<LONG>(*w, offset);
}

LONG SetWindowLong(HWND hwnd, int offset, LONG value) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    // The style is replaced as it stands: no message is sent and nothing is repainted.
    if (offset == GWL_STYLE)
        return static_cast<LONG>(std::exchange(w->style, static_cast<DWORD>(value)));
    if (offset == GWL_EXSTYLE)
        return static_cast<LONG>(std::exchange(w->exStyle, static_cast<DWORD>(value)));
    return ExtraValue<LONG>(*w, offset, &value);
}

namespace {

std::string PropertyKey(const char* name) {
    // A null name becomes the empty key, and only a to z are uppercased, so "MyProp" and "MYPROP"
    // name the same property.
    std::string key = name ? name : "";
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

}  // namespace

BOOL SetProp(HWND hwnd, const char* name, LPARAM data) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return FALSE;
    // Setting an existing name replaces its value.
    w->properties[PropertyKey(name)] = data;
    return TRUE;
}

LPARAM GetProp(HWND hwnd, const char* name) {
    const Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    const auto it = w->properties.find(PropertyKey(name));
    return it == w->properties.end() ? 0 : it->second;
}

LPARAM RemoveProp(HWND hwnd, const char* name) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    const auto it = w->properties.find(PropertyKey(name));
    if (it == w->properties.end()) return 0;
    const LPARAM data = it->second;
    w->properties.erase(it);
    return data;
}

WNDPROC GetWindowProc(HWND hwnd) {
    const Window* w = LookUpWindow(hwnd);
    return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
    Window* w = LookUpWindow(hwnd);
    // A null procedure is refused and the current one is kept.
    if (!w || !proc) return nullptr;
    const WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc || !IsWindow(hwnd)) return 0;
    return proc(hwnd, message, wParam, lParam);
}

HWND SetFocus(HWND hwnd) {
    platform::Task& task = CurrentTask();
    const HWND previous = task.focus;
    // An invalid target changes nothing and reports the current focus.
    if (!IsNull(hwnd) && !IsWindow(hwnd)) return previous;
    if (previous == hwnd) return previous;
    // Focus is set before WM_KILLFOCUS, so the losing window's procedure already sees the new
    // owner.
    task.focus = hwnd;
    if (IsWindow(previous)) SendMessage(previous, WM_KILLFOCUS, HandleWord(hwnd), 0);
    // Re-checked because the WM_KILLFOCUS handler may move focus elsewhere or destroy the window.
    // WM_SETFOCUS is then skipped.
    if (IsWindow(hwnd) && task.focus == hwnd) {
        // The top-level ancestor is activated before the window learns it has focus.
        Activate(platform::TopLevelOf(hwnd));
        SendMessage(hwnd, WM_SETFOCUS, HandleWord(previous), 0);
        // The default button moves only if the window still holds focus after its WM_SETFOCUS
        // handler.
        if (IsWindow(hwnd) && task.focus == hwnd) platform::DefaultButtonFollowsFocus(hwnd);
    }
    return previous;
}

HWND GetFocus() {
    return CurrentTask().focus;
}

HWND GetActiveWindow() {
    return CurrentTask().active;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = LookUpWindow(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE:
            // TRUE lets CreateWindow go on to WM_CREATE.
            return TRUE;
        case WM_SETTEXT:
            w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            // A top-level window's caption shows the text, so its frame is repainted.
            if (!(w->style & WS_CHILD)) platform::InvalidateFrame(hwnd);
            return TRUE;
        case WM_GETTEXT: {
            if (wParam == 0 || !lParam) return 0;
            char* buffer = reinterpret_cast<char*>(lParam);
            // Copies at most wParam - 1 characters and adds a terminator. With wParam 5 and text
            // "Hello world", "Hell" is written and 4 is returned.
            const std::size_t n = std::min<std::size_t>(wParam - 1u, w->text.size());
            std::memcpy(buffer, w->text.data(), n);
            buffer[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_NCPAINT:
            platform::PaintFrame(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return platform::EraseBackground(hwnd, HandleFromWord<HDC>(wParam));
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of the system command are masked out before it is compared with
            // SC_CLOSE.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_SETFONT:
            w->font = HandleFromWord<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return HandleWord(w->font);
        case WM_NCLBUTTONDOWN:
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONUP:
            // Non-client mouse presses, moves and releases go to the scroll bar handling.
            platform::ScrollBarMouse(hwnd, message, wParam, lParam);
            return 0;
        default:
            return 0;
    }
}
