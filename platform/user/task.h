// The state of the task: one process runs one program on one thread, so the window table, the
// class registry, the queue, the timers, the clock, the modules and the frontend live here, in
// one place, for the layer's own code. Program code reaches them only through the API calls.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/base/handles.h"
#include "platform/user/dialog_template.h"
#include "platform/user/frontend.h"
#include "platform/user/messages.h"
#include "platform/user/module.h"
#include "platform/user/timers.h"
#include "platform/user/window_class.h"

namespace gdi {
class RasterSurface;
}

namespace platform {

// State another part of the layer keeps with a window (the dialog manager, a built-in control).
struct WindowData {
    virtual ~WindowData() = default;
    // Tells the frontend what kind of window this is when it is first shown (a dialog of a
    // template, a message box).
    virtual void AnnounceShown(Frontend& /*frontend*/, HWND /*hwnd*/) const {}
};

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance{};
    HICON icon{};
    HCURSOR cursor{};
    HBRUSH background{};
    std::string menuName;
    ATOM atom = 0;
    std::vector<BYTE> classBytes;
};

enum class ScrollBarPart;

struct Window {
    Window();
    ~Window();

    HWND handle{};
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc = nullptr;
    HINSTANCE instance{};
    HWND parent{};
    HWND owner{};
    WORD id = 0;
    HMENU menu{};
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    RECT rect;  // relative to the parent's client area; screen coordinates for top-level windows
    std::vector<BYTE> extra;
    std::vector<HWND> children;                // in creation order, which is the drawing order
    HFONT font{};                              // kept for the built-in controls (WM_SETFONT)
    std::map<std::string, LPARAM> properties;  // SetProp, by upper-case name

    // Painting.
    bool needsPaint = false;
    bool eraseNeeded = false;
    bool frameNeedsPaint = false;
    bool paintedSinceDispatch = false;
    RECT update;                                  // client coordinates; meaningful while needsPaint
    std::unique_ptr<gdi::RasterSurface> surface;  // top-level windows only

    bool everShown = false;
    bool destroying = false;
    std::unique_ptr<WindowData> dialog;   // the dialog manager's state, for dialog windows
    std::unique_ptr<WindowData> control;  // a built-in control's state

    // Scroll bars (WS_VSCROLL, WS_HSCROLL): range and thumb position; index 0 horizontal, 1
    // vertical.
    struct ScrollBar {
        int min = 0;
        int max = 100;
        int pos = 0;
    };
    ScrollBar scroll[2];
    // The scroll bar the left button holds (from WM_NCLBUTTONDOWN to WM_NCLBUTTONUP): which bar
    // (-1: none), which part, where in the thumb it was taken, the position last reported and
    // where the pointer is (window coordinates).
    struct ScrollTrack {
        int bar = -1;
        ScrollBarPart part{};
        int grab = 0;
        int pos = 0;
        POINT at{};
    };
    ScrollTrack scrollTrack;
};

struct Timer {
    HWND hwnd{};
    UINT id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    DWORD due = 0;
};

struct GlobalBlock {
    std::vector<BYTE> bytes;
    UINT flags = 0;
    int locks = 0;
};

struct Module {
    std::string name;  // in capitals
    std::string fileName;
    StringTable strings;
    int references = 0;
    void* sharedObject = nullptr;  // dlopen handle of one of our libraries
    const ExportTable* exports = nullptr;
    std::string standInKey;  // the stand-in this module binds, in small letters
};

struct StandInLibrary {
    ExportTable exports;
    std::function<void()> onLoad;
    std::function<void()> onFree;
};

struct MenuItem {
    UINT flags = 0;
    UINT id = 0;
    HMENU popup{};
    std::string text;
};

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
    HWND window{};  // the window whose menu bar this is
};

// What a task keeps for one program run: its windows, queue, timers, memory and menus. ResetTask
// replaces it with a fresh one.
struct TaskSession {
    HandleTable<HWND, Window> windows;
    std::vector<HWND> topLevel;  // in creation order

    std::deque<MSG> queue;
    bool quitPosted = false;
    int quitCode = 0;
    DWORD clock = 0;
    LONG lastMessageTime = 0;

    std::vector<Timer> timers;
    UINT nextTimerId = 1;

    HWND focus{};
    HWND active{};
    // Device contexts handed out by BeginPaint and GetDC, with their window, so a palette
    // realised in one can be traced to the window that changed the system palette.
    std::map<WORD, HWND> windowDCs;
    // Which keys are down, as of the key messages the program has taken from the queue.
    std::array<bool, 256> keysDown{};

    HandleTable<HGLOBAL, GlobalBlock> memory;
    std::size_t memoryUsed = 0;
    std::size_t memoryLimit = 0;

    HandleTable<HMENU, Menu> menus;

    WORD windowsVersion = 0x0A03;
    UINT errorMode = 0;
    // The language of the labels the system gives message boxes' buttons.
    bool germanMessageBoxes = false;

    // The application base: the task's application object and the dialog objects by window.
    void* application = nullptr;
    std::map<WORD, void*> windowObjects;
};

// What outlives a program run in the process: classes, modules and their resources, stand-in
// libraries and the frontend. A library registers its class only once, when it loads.
struct TaskResources {
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextClassAtom = 0xC000;

    std::map<WORD, Module> modules;
    WORD nextModule = 0x0100;
    std::map<std::string, StandInLibrary> standIns;  // by file name without .dll, small letters
    LibraryLocator libraryLocator;
    std::string sharedObjectFolder;

    Frontend* frontend = nullptr;

    // Dialog templates of the modules, by module and name in capitals.
    std::map<std::pair<WORD, std::string>, std::shared_ptr<const DialogTemplate>> dialogTemplates;
};

struct Task : TaskResources, TaskSession {};

Task& CurrentTask();
// Destroys every window (with its messages), then replaces the task's session with a fresh one:
// no menu, timer, memory block or queued message, the clock at 0. The resources (classes,
// modules, atoms) stay. For tests that run one program after another in a process.
void ResetTask();

// Internal helpers shared by the layer's parts.
Window* LookUpWindow(HWND hwnd);
// The top-level window `hwnd` belongs to (itself when it is one).
HWND TopLevelOf(HWND hwnd);

}  // namespace platform
