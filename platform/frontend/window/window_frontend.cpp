/*
 * Connects the host window to the emulated program: host SDL events become messages in the current
 * task's queue, and the emulated display is drawn into the host window. WaitForInput and Peeked
 * are the two points where the program yields; both bring the task clock up to host time, take
 * host events through Handle and redraw through Present. Handle dispatches to MouseButton,
 * MouseMove, Wheel, Key and Text, and InputWaiting holds back further host events until the
 * program has taken the input already posted. The pointer state in capture_, scrollBarHit_ and
 * dragged_ lasts from a press to its release and is dropped in WindowDestroyed, and while menu_ is
 * active it takes the mouse and the keys.
 */
#include "platform/frontend/window/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/frontend/dialog_texts.h"
#include "platform/frontend/input.h"
#include "platform/frontend/message_box_buttons.h"
#include "platform/frontend/window/host_window.h"
#include "platform/frontend/window/key_map.h"
#include "platform/frontend/window/pointer_target.h"
#include "platform/frontend/window/screen.h"
#include "platform/frontend/window/status_lines.h"
#include "platform/gdi/display.h"
#include "platform/machine/machine.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/scroll_bar.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_geometry.h"

namespace frontend {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a long operation that keeps peeking for messages takes the host's input, and how
// often it draws the display (about 60 frames a second).
constexpr milliseconds kPollInterval{10};
constexpr milliseconds kFrameInterval{16};

// Virtual-key codes of the function keys are consecutive, so F3 is two past F1 and F12 eleven past
// it.
constexpr WPARAM kF3 = VK_F1 + 2;
constexpr WPARAM kF4 = VK_F1 + 3;
constexpr WPARAM kF10 = VK_F1 + 9;
constexpr WPARAM kF12 = VK_F1 + 11;

// The cast to WORD keeps a negative coordinate as its 16-bit pattern (x = -1 becomes 0xFFFF), the
// way MAKELPARAM packs x into the low word and y into the high word.
LPARAM Point(POINT p) {
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// Lines one notch of the wheel scrolls, as the mouse drivers of the time did with the arrows.
constexpr int kWheelLines = 3;

// The window that the wheel scrolls when the pointer is over `hwnd`: the nearest one, it or an
// ancestor, with a vertical scroll bar (a list or edit box rather than the dialog around it).
HWND WheelTarget(HWND hwnd) {
    // The first window up the chain that has WS_VSCROLL decides the result: if it is disabled,
    // nothing is returned and the ancestors above it are not tried.
    for (HWND w = hwnd; IsWindow(w); w = GetParent(w))
        if (GetWindowLong(w, GWL_STYLE) & WS_VSCROLL) return IsWindowEnabled(w) ? w : HWND{};
    return HWND{};
}

// Whether input that the frontend gave the program still waits in its queue. The next host event
// waits until the program has taken it: which window a key goes to depends on the window that is
// active, and the input before can change that (Enter ends a dialog, Alt with a letter opens one),
// as on Windows, whose system queue hands each input to the window active when it is read.
bool InputWaiting() {
    // The whole queue is scanned, not just its front, and only the listed kinds count; mouse
    // moves, timers and paints never hold back host events.
    for (const MSG& m : platform::CurrentTask().queue) {
        switch (m.message) {
            case WM_KEYDOWN:
            case WM_KEYUP:
            case WM_CHAR:
            case WM_SYSKEYDOWN:
            case WM_SYSKEYUP:
            case WM_SYSCHAR:
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_LBUTTONDBLCLK:
            case WM_NCLBUTTONDOWN:
            case WM_NCLBUTTONUP:
            case WM_COMMAND:
            case WM_SYSCOMMAND:
                return true;
            default:
                break;
        }
    }
    return false;
}

// Only the left button, Shift and Ctrl are reported; Alt has no MK_ flag.
WPARAM MouseKeys(std::uint16_t mod, bool buttonDown) {
    WPARAM keys = buttonDown ? MK_LBUTTON : 0;
    if (mod & KMOD_SHIFT) keys |= MK_SHIFT;
    if (mod & KMOD_CTRL) keys |= MK_CONTROL;
    return keys;
}

}  // namespace

// start_ is set back by the task's current clock so that elapsed time continues from it: with the
// clock at 500, start_ is now minus 500 ms and the first SyncClock reads 500 again. frame_ has
// kStatusLinesHeight more rows than screen_ for the status lines.
WindowFrontend::WindowFrontend(const Options& options, Transcript& transcript)
    : host_(HostWindow::Open(options.scale)),
      transcript_(transcript),
      snapshots_(options.snapshotFolder),
      start_(Clock::now() - milliseconds(platform::CurrentTask().clock)),
      screen_(gdi::kScreenWidth, gdi::kScreenHeight),
      frame_(gdi::kScreenWidth, gdi::kScreenHeight + kStatusLinesHeight) {}

WindowFrontend::~WindowFrontend() = default;

int WindowFrontend::Scale() const {
    return host_->Scale();
}

void WindowFrontend::SyncClock() {
    const auto elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - start_).count();
    DWORD& clock = platform::CurrentTask().clock;
    // The max keeps the task clock from going back when it was advanced past host time.
    clock = std::max(clock, static_cast<DWORD>(elapsed));
}

void WindowFrontend::WindowShown(HWND hwnd) {
    // The window is pictured at the next WaitForInput, once the program has drawn it.
    toSnap_.push_back(hwnd);
}

// Clears every reference to the dying handle so that a later release, move or menu key is not sent
// to it.
void WindowFrontend::WindowDestroyed(HWND hwnd) {
    std::erase(toSnap_, hwnd);
    if (capture_ == hwnd) {
        capture_ = HWND{};
        scrollBarHit_ = 0;
    }
    if (dragged_ == hwnd) dragged_ = HWND{};
    if (menu_.Window() == hwnd) menu_.Leave();
}

void WindowFrontend::DialogShown(HWND dialog, std::string_view templateName) {
    char caption[256];
    // The caption buffer holds at most 255 characters; longer captions are cut.
    GetWindowText(dialog, caption, sizeof caption);
    transcript_.Dialog(templateName, caption, DialogControlTexts(dialog));
}

void WindowFrontend::MessageBoxShown(HWND /*box*/, const platform::MessageBoxInfo& info) {
    transcript_.Message(info.caption, info.text, info.buttons);
}

// Order matters: clock sync, pictures of windows still visible, then an early false when a timer
// is already due (nothing drawn, no wait), otherwise a redraw and a wait. With the clock at 1000
// and a timer at 1040 the wait lasts at most 40 ms; without a timer it waits indefinitely (-1). It
// returns true whether or not an event came.
bool WindowFrontend::WaitForInput(std::optional<DWORD> nextTimer) {
    SyncClock();
    for (HWND hwnd : std::exchange(toSnap_, {}))
        if (IsWindow(hwnd) && IsWindowVisible(hwnd))
            snapshots_.Take(hwnd, Snapshots::LabelOf(hwnd));
    const DWORD now = platform::CurrentTask().clock;
    if (nextTimer && now >= *nextTimer) return false;
    Present();
    // The picture a person asked for shows what they see now that the program has caught up.
    if (std::exchange(saveScreen_, false)) SaveScreen();
    const int timeout = nextTimer ? static_cast<int>(*nextTimer - now) : -1;
    SDL_Event event;
    if (host_->Wait(event, timeout)) {
        Handle(event);
        // After the first event, further ones are taken only while the program has no input
        // waiting.
        TakeHostEvents();
    }
    SyncClock();
    return true;
}

void WindowFrontend::TakeHostEvents() {
    SDL_Event event;
    while (!InputWaiting() && host_->Poll(event)) Handle(event);
}

// Called on every peek: within 10 ms of the last poll it only syncs the clock, and it redraws only
// when 16 ms have passed since the last Present. It always returns true.
bool WindowFrontend::Peeked() {
    const auto now = Clock::now();
    SyncClock();
    if (now - lastPoll_ < kPollInterval) return true;
    lastPoll_ = now;
    TakeHostEvents();
    if (now - lastPresent_ >= kFrameInterval) Present();
    return true;
}

void WindowFrontend::PrintJob(std::string_view title, std::string_view hostFile, int pages) {
    transcript_.PrintJob(title, hostFile, pages);
    // Becomes the second status line at the next Present, e.g. "Report" printed on 2 pages gives
    // Printed "Report" (2 pages): followed by the host file.
    notice_ = "Printed \"" + codepage::AnsiToUtf8(title) + "\" (" + std::to_string(pages) +
              (pages == 1 ? " page" : " pages") + "): " + codepage::AnsiToUtf8(hostFile);
}

void WindowFrontend::HelpCalled(std::string_view file, std::string_view command, bool opened) {
    transcript_.Help(file, command, opened);
}

void WindowFrontend::ProgramStarted(std::string_view commandLine, std::string_view how,
                                    UINT result) {
    transcript_.ProgramStarted(commandLine, how, result);
}

void WindowFrontend::Note(std::string_view source, std::string_view text) {
    transcript_.Note(source, text);
}

// Message boxes are recorded by caption and button name, dialogs by template name and control id;
// a window that is neither leaves nothing in the transcript.
void WindowFrontend::ButtonPressed(HWND dialog, int id) {
    if (platform::IsMessageBox(dialog)) {
        char caption[256];
        GetWindowText(dialog, caption, sizeof caption);
        transcript_.PressButton(caption, MessageBoxButtonName(id));
    } else if (const std::string name = platform::DialogTemplateName(dialog); !name.empty()) {
        transcript_.PressControl(name, id);
    }
}

void WindowFrontend::RecordMenuChoice() {
    const auto chosen = menu_.TakeChosen();
    if (!chosen) return;
    // A menu choice in a window without a template name is not recorded.
    if (const std::string name = platform::DialogTemplateName(chosen->window); !name.empty())
        transcript_.ChooseMenu(name, chosen->id);
}

void WindowFrontend::SnapshotAtEnd() {
    snapshots_.TakeAtEnd();
}

// Composes the display with any open menu on top, copies it into the top rows of frame_ and draws
// the status lines below. It then compares each row with shownPixels_, copying only rows that
// differ. On the first call shownPixels_ is empty, so the size check alone marks a change.
void WindowFrontend::Present() {
    lastPresent_ = Clock::now();
    ComposeScreen(screen_);
    menu_.Draw(screen_);
    // screen_ and frame_ have the same width, so one row length serves both copies.
    const std::size_t rowWords = static_cast<std::size_t>(screen_.Width());
    for (int y = 0; y < screen_.Height(); ++y)
        std::memcpy(frame_.Row(y), screen_.Row(y), rowWords * sizeof(COLORREF));
    DrawStatusLines(frame_, screen_.Height(), DiskLine(), notice_);
    const std::size_t words = rowWords * static_cast<std::size_t>(frame_.Height());
    bool changed = shownPixels_.size() != words;
    shownPixels_.resize(words);
    for (int y = 0; y < frame_.Height(); ++y) {
        COLORREF* shown = shownPixels_.data() + rowWords * static_cast<std::size_t>(y);
        if (std::memcmp(shown, frame_.Row(y), rowWords * sizeof(COLORREF)) == 0) continue;
        std::memcpy(shown, frame_.Row(y), rowWords * sizeof(COLORREF));
        changed = true;
    }
    // exposed_ covers a host repaint (expose, resize, restore) even when no pixel changed; the
    // title is sent to the host only when it differs.
    if (changed || exposed_) host_->Show(frame_);
    exposed_ = false;
    if (std::string title = Title(); title != title_) {
        title_ = std::move(title);
        host_->SetTitle(title_);
    }
}

void WindowFrontend::Handle(const SDL_Event& event) {
    // Host coordinates are divided by the scale into display pixels: at scale 2, host x 301 gives
    // 150.
    const int scale = host_->Scale();
    switch (event.type) {
        case SDL_QUIT:
            RequestClose();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                exposed_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                MouseButton(POINT{event.button.x / scale, event.button.y / scale},
                            event.type == SDL_MOUSEBUTTONDOWN, event.button.clicks);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The wheel event carries no position, so the pointer's current position is used.
            SDL_GetMouseState(&x, &y);
            Wheel(POINT{x / scale, y / scale}, event.wheel.y);
            break;
        }
        case SDL_MOUSEMOTION:
            MouseMove(POINT{event.motion.x / scale, event.motion.y / scale},
                      event.motion.state & SDL_BUTTON_LMASK);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Stored before Key runs so that clicks and text that follow use the modifiers of this
            // key event.
            modifiers_ = event.key.keysym.mod;
            Key(event.key.keysym.sym, event.key.keysym.mod, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            Text(event.text.text);
            break;
        default:
            break;
    }
}

// While a menu is active it takes every click. A release goes to the window that had the press, as
// a non-client release with the hit code and a screen point for a scroll bar, otherwise with the
// point turned into its client coordinates; the capture ends either way.
void WindowFrontend::MouseButton(POINT p, bool down, int clicks) {
    if (menu_.Active()) {
        menu_.Button(p, down);
        return RecordMenuChoice();
    }
    if (!down) {
        dragged_ = HWND{};
        if (IsWindow(capture_) && scrollBarHit_) {
            PostMessage(capture_, WM_NCLBUTTONUP, scrollBarHit_, Point(p));
        } else if (IsWindow(capture_)) {
            const POINT o = platform::ClientOriginOnScreen(capture_);
            PostMessage(capture_, WM_LBUTTONUP, MouseKeys(modifiers_, false),
                        Point(POINT{p.x - o.x, p.y - o.y}));
        }
        capture_ = HWND{};
        scrollBarHit_ = 0;
        return;
    }
    const PointerTarget t = FindPointerTarget(p);
    // A window under a modal dialog takes no input.
    if (IsNull(t.topLevel) || !IsWindowEnabled(t.topLevel)) return;
    switch (t.part) {
        case WindowPart::kCaption: {
            const RECT r = platform::WindowRectOnScreen(t.topLevel);
            dragged_ = t.topLevel;
            // The offset keeps the grabbed point under the pointer while MouseMove drags the
            // window.
            dragOffset_ = POINT{p.x - r.left, p.y - r.top};
            return;
        }
        case WindowPart::kSystemMenuBox:
            // A single click on the system menu box does nothing; only a double click closes.
            if (clicks >= 2) PostMessage(t.topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        case WindowPart::kMenuBar:
            if (t.menuItem >= 0) menu_.Enter(t.topLevel, t.menuItem, true);
            return;
        case WindowPart::kScrollBar:
            if (!IsWindowEnabled(t.window)) return;
            // A scroll bar takes non-client messages with screen coordinates; capture_ keeps the
            // moves and the release going to it even when the pointer leaves.
            scrollBarHit_ = t.scrollBar == SB_VERT ? HTVSCROLL : HTHSCROLL;
            PostMessage(t.window, WM_NCLBUTTONDOWN, scrollBarHit_, Point(p));
            capture_ = t.window;
            return;
        case WindowPart::kClient: {
            if (!IsWindowEnabled(t.window)) return;
            const platform::Window* w = platform::LookUpWindow(t.window);
            // A second click counts as a double click only for a class with CS_DBLCLKS and only
            // with no press still captured; otherwise it is an ordinary press.
            const bool doubleClick =
                clicks >= 2 && w && (w->windowClass->style & CS_DBLCLKS) && capture_ == HWND{};
            PostMessage(t.window, doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN,
                        MouseKeys(modifiers_, true), Point(t.client));
            capture_ = t.window;
            return;
        }
        default:
            return;
    }
}

// A dragged window moves with its size kept. A captured scroll bar gets WM_NCMOUSEMOVE with its
// hit code and a screen point, a captured window a point in its client coordinates, and without
// capture only an enabled client area under the pointer gets the move.
void WindowFrontend::MouseMove(POINT p, bool buttonDown) {
    if (menu_.Active()) return menu_.Move(p);
    if (IsWindow(dragged_)) {
        const RECT r = platform::WindowRectOnScreen(dragged_);
        MoveWindow(dragged_, p.x - dragOffset_.x, p.y - dragOffset_.y, r.Width(), r.Height(), TRUE);
        return;
    }
    HWND target = capture_;
    POINT at;
    UINT message = WM_MOUSEMOVE;
    WPARAM keys = MouseKeys(modifiers_, buttonDown);
    if (IsWindow(target) && scrollBarHit_) {
        message = WM_NCMOUSEMOVE;
        keys = scrollBarHit_;
        at = p;
    } else if (IsWindow(target)) {
        const POINT o = platform::ClientOriginOnScreen(target);
        at = POINT{p.x - o.x, p.y - o.y};
    } else {
        const PointerTarget t = FindPointerTarget(p);
        if (t.part != WindowPart::kClient || !IsWindowEnabled(t.topLevel) ||
            !IsWindowEnabled(t.window))
            return;
        target = t.window;
        at = t.client;
    }
    // Moves pile up while the program is busy; only the newest position matters.
    auto& queue = platform::CurrentTask().queue;
    // Only the last message in the queue is checked: a move queued behind another message is
    // posted anew.
    if (!queue.empty() && queue.back().message == message && queue.back().hwnd == target) {
        queue.back().wParam = keys;
        queue.back().lParam = Point(at);
        return;
    }
    PostMessage(target, message, keys, Point(at));
}

void WindowFrontend::Wheel(POINT p, int notches) {
    if (menu_.Active() || notches == 0) return;
    const PointerTarget t = FindPointerTarget(p);
    if (IsNull(t.topLevel) || !IsWindowEnabled(t.topLevel)) return;
    const HWND target = WheelTarget(t.window);
    if (IsNull(target)) return;
    // Positive notches scroll up: 2 notches post 6 SB_LINEUP messages and then one SB_ENDSCROLL.
    const WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < std::abs(notches) * kWheelLines; ++i)
        PostMessage(target, WM_VSCROLL, code, 0);
    PostMessage(target, WM_VSCROLL, SB_ENDSCROLL, 0);
}

void WindowFrontend::Key(std::int32_t sdlKey, std::uint16_t modifiers, bool down) {
    const WPARAM vk = VirtualKeyOf(sdlKey);
    if (vk == 0) return;
    const bool ctrl = modifiers & KMOD_CTRL;
    const bool alt = modifiers & KMOD_ALT;
    const bool shift = modifiers & KMOD_SHIFT;
    // The frontend's own keys are checked before the menu and the program, so they work in any
    // state.
    if (down && ctrl && !alt) {
        if (vk == kF4 || vk == kF3) return ChangeDisk(vk == kF4);
        if (vk == kF12) {
            saveScreen_ = true;
            return;
        }
    }
    if (menu_.Active()) {
        altAlone_ = false;
        if (down) menu_.Key(vk);
        return RecordMenuChoice();
    }
    const HWND active = ActiveWindow();
    if (IsNull(active)) return;
    const HWND target = KeyboardTarget(active);
    // Repeat count 1; a release also sets bits 30 and 31 (key was down, key going up), as in
    // Windows key messages.
    const LPARAM flags = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    const bool hasMenu = !IsNull(GetMenu(active)) && IsWindowEnabled(active);
    // Alt alone opens the menu bar on release only when no other key went down in between, which
    // any other key press ensures by clearing altAlone_.
    if (vk == VK_MENU) {
        PostMessage(target, down ? WM_SYSKEYDOWN : WM_SYSKEYUP, VK_MENU, flags);
        if (down) {
            altAlone_ = true;
        } else {
            if (altAlone_ && hasMenu) menu_.Enter(active, 0, false);
            altAlone_ = false;
        }
        return;
    }
    if (down) altAlone_ = false;
    if (down && vk == kF10 && !alt && !ctrl && !shift && hasMenu) {
        menu_.Enter(active, 0, false);
        return;
    }
    if (alt) {
        if (down && vk == kF4) {
            // Alt+F4 closes the active top-level window, not the focused control.
            PostMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        }
        const bool letterOrDigit = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
        // A letter or digit matching a mnemonic of the menu bar opens that item; otherwise Alt+S,
        // for instance, posts WM_SYSKEYDOWN and then WM_SYSCHAR with 's'.
        if (down && letterOrDigit && hasMenu) {
            if (const int item = MenuTracker::BarItemWithMnemonic(active, static_cast<char>(vk));
                item >= 0) {
                menu_.Enter(active, item, true);
                return;
            }
        }
        PostMessage(target, down ? WM_SYSKEYDOWN : WM_SYSKEYUP, vk, flags);
        if (down && letterOrDigit)
            PostMessage(target, WM_SYSCHAR, static_cast<WPARAM>(std::tolower(static_cast<int>(vk))),
                        flags);
        return;
    }
    PostMessage(target, down ? WM_KEYDOWN : WM_KEYUP, vk, flags);
}

void WindowFrontend::Text(const char* utf8) {
    // Text typed with Alt or Ctrl held, or while a menu is active, is left to Key.
    if (menu_.Active() || (modifiers_ & (KMOD_ALT | KMOD_CTRL))) return;
    const HWND active = ActiveWindow();
    if (IsNull(active)) return;
    const HWND target = KeyboardTarget(active);
    for (const char c : codepage::Utf8ToAnsi(utf8)) {
        // Space, like Enter and Tab, comes from its key (TranslateMessage).
        if (static_cast<unsigned char>(c) <= ' ') continue;
        PostMessage(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    }
}

// With 3 disks, disk 3 in the drive gives 1 and an empty drive (0) gives 1; Ctrl+F3 asks for 0,
// which takes the disk out. Only insertions go on the transcript, and the redraw shows the new
// status line at once.
void WindowFrontend::ChangeDisk(bool next) {
    const platform::Machine& machine = platform::CurrentMachine();
    if (!machine.floppyDrive || machine.DiskCount() == 0) return;
    const int disk = next ? machine.insertedDisk % machine.DiskCount() + 1 : 0;
    if (platform::InsertDisk(disk) && disk > 0) transcript_.InsertDisk(disk);
    Present();
}

// The picture is the display with any open menu, without the status lines. When SavePng fails
// nothing is renamed, and a failed rename is kept in ec rather than thrown.
void WindowFrontend::SaveScreen() {
    if (!snapshots_.Enabled()) return;
    gdi::RasterSurface picture(gdi::kScreenWidth, gdi::kScreenHeight);
    ComposeScreen(picture);
    menu_.Draw(picture);
    // Written under another name first, so that whoever waits for the picture never finds it half
    // written.
    const std::filesystem::path file = snapshots_.NextFile("screen");
    std::filesystem::path part = file;
    part += ".part";
    std::error_code ec;
    if (picture.SavePng(part)) std::filesystem::rename(part, file, ec);
}

void WindowFrontend::RequestClose() {
    const HWND active = ActiveWindow();
    // With no window to ask, closing the host window ends the run with status 2.
    if (IsNull(active))
        throw platform::RunEnded("the window was closed while the program showed no window", 2);
    PostMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// A disabled active window (one under a modal dialog) is passed over for the newest visible,
// enabled top-level window, searched from the end of the task's list.
HWND WindowFrontend::ActiveWindow() const {
    const HWND active = GetActiveWindow();
    if (IsWindow(active) && IsWindowVisible(active) && IsWindowEnabled(active)) return active;
    const std::vector<HWND>& windows = platform::CurrentTask().topLevel;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (IsWindowVisible(*it) && IsWindowEnabled(*it)) return *it;
    return HWND{};
}

HWND WindowFrontend::MainWindow() const {
    // The first visible top-level window without an owner counts as the main window.
    for (HWND hwnd : platform::CurrentTask().topLevel)
        if (IsWindowVisible(hwnd) && IsNull(GetWindow(hwnd, GW_OWNER))) return hwnd;
    return HWND{};
}

// Falls back to "Windows" when there is no main window or its caption is empty; a disk set appends
// it, e.g. " - A: disk 1 of 3".
std::string WindowFrontend::Title() const {
    std::string title = "Windows";
    if (const HWND main = MainWindow(); !IsNull(main)) {
        char caption[256];
        GetWindowText(main, caption, sizeof caption);
        if (caption[0]) title = codepage::AnsiToUtf8(caption);
    }
    if (const std::string disk = DiskInDrive(); !disk.empty()) title += " - " + disk;
    return title;
}

}  // namespace frontend
