/*
 * Drives a program's windows in tests through the headless frontend. The constructor resets the
 * task and installs the frontend, keeping the previous one, which the destructor puts back after
 * another reset. Input methods only post messages. Pump then takes every ready message and lets a
 * dialog's manager see the ones meant for its windows. AdvanceClock moves the virtual clock from
 * timer to timer, pumping after each. The pixel readers paint the top-level window before reading
 * its surface.
 */
#include "platform/frontend/automation.h"

#include "platform/base/codepage.h"
#include "platform/frontend/dialog_texts.h"
#include "platform/frontend/input.h"
#include "platform/gdi/raster_surface.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_data.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

namespace frontend {

Automation::Automation(HeadlessFrontend::Options options)
    : frontend_(std::move(options), transcript_) {
    platform::ResetTask();
    previous_ = platform::SetFrontend(&frontend_);
}

Automation::~Automation() {
    // The reset happens while this frontend is still installed; only then is the previous one put
    // back.
    platform::ResetTask();
    platform::SetFrontend(previous_);
}

void Automation::OnDialog(std::string templateName, HeadlessFrontend::Handler handler) {
    frontend_.OnDialog(std::move(templateName), std::move(handler));
}

void Automation::OnMessageBox(std::string textPart, HeadlessFrontend::Handler handler) {
    frontend_.OnMessageBox(std::move(textPart), std::move(handler));
}

bool Automation::Press(HWND dialog, int controlId) {
    return PostClick(GetDlgItem(dialog, controlId));
}

bool Automation::Click(HWND window) {
    return PostClick(window);
}

void Automation::Type(HWND window, std::string_view ansi) {
    PostText(window, ansi);
}

void Automation::Key(HWND window, WPARAM virtualKey, bool shift) {
    PostKey(window, virtualKey, shift);
}

bool Automation::ChooseMenuItem(HWND window, UINT commandId) {
    return platform::ChooseMenuItem(window, commandId) != FALSE;
}

bool Automation::ClickListItem(HWND listBox, int index) {
    // Clicks posted before land first, while the items are where they were.
    Pump();
    if (index < 0 || index >= SendMessage(listBox, LB_GETCOUNT, 0, 0)) return false;
    RECT r;
    GetClientRect(listBox, &r);
    // Rows are taken as 16 pixels high. With a client area 100 high, 6 rows show, so index 10 with
    // top 0 is out of view. The list is scrolled and the top read back, since the list may settle
    // elsewhere. If it settles on 7, the click lands at y = 3 * 16 + 8 = 56, mid-row, 4 pixels
    // from the left.
    const int height = 16;
    const int visible = std::max(1, r.Height() / height);
    int top = static_cast<int>(SendMessage(listBox, LB_GETTOPINDEX, 0, 0));
    if (index < top || index >= top + visible) {
        SendMessage(listBox, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        top = static_cast<int>(SendMessage(listBox, LB_GETTOPINDEX, 0, 0));
    }
    return PostClickAt(listBox, 4, (index - top) * height + height / 2);
}

void Automation::Scroll(HWND window, bool vertical, WPARAM code, int position) {
    // The position goes into the low word of lParam, truncated to 16 bits.
    PostMessage(window, vertical ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELPARAM(static_cast<WORD>(position), 0));
}

int Automation::Pump() {
    int count = 0;
    MSG msg;
    while (platform::TakeReadyMessage(&msg)) {
        ++count;
        // The quit message is posted again and pumping stops, so the program's own loop can still
        // take it.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the program's own loop
            break;
        }
        const HWND top = platform::TopLevelOf(msg.hwnd);
        // A message for any window inside a dialog goes to that dialog's IsDialogMessage first,
        // and is not dispatched again once handled there.
        if (!IsNull(top) && platform::DialogDataOf(top) && IsDialogMessage(top, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return count;
}

void Automation::AdvanceClock(DWORD milliseconds) {
    platform::Task& task = platform::CurrentTask();
    // The end is fixed before pumping. With the clock at 1000 and 500 ms, end is 1500. Timers due
    // at 1200 and 1400 fire in turn, with the clock set to each due time. One due at 1600 stops
    // the loop, and the clock ends at 1500. std::max keeps an overdue timer from moving the clock
    // back.
    const DWORD end = task.clock + milliseconds;
    Pump();
    while (true) {
        const auto due = platform::NextTimerDue();
        if (!due || *due > end) break;
        task.clock = std::max(task.clock, *due);
        Pump();
    }
    task.clock = end;
    Pump();
}

DWORD Automation::Now() const {
    return GetTickCount();
}

std::string Automation::Text(HWND window) const {
    const int length = GetWindowTextLength(window);
    // The buffer has one byte more for the terminating NUL. It is cut to the count actually
    // copied, never below zero.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int n = GetWindowText(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, n)));
    return text;
}

std::string Automation::ControlText(HWND dialog, int controlId) const {
    return Text(GetDlgItem(dialog, controlId));
}

bool Automation::IsChecked(HWND dialog, int controlId) const {
    return IsDlgButtonChecked(dialog, controlId) != 0;
}

std::vector<std::string> Automation::ListItems(HWND listBox) const {
    return ListBoxItems(listBox);
}

std::vector<int> Automation::ListSelection(HWND listBox) const {
    std::vector<int> selected;
    const auto count = SendMessage(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessage(listBox, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            selected.push_back(static_cast<int>(i));
    return selected;
}

std::vector<HWND> Automation::TopLevelWindows() const {
    return platform::CurrentTask().topLevel;
}

HWND Automation::FindDialog(std::string_view templateName) const {
    const auto& windows = platform::CurrentTask().topLevel;
    // Searched from the end of the list, so the entry added last wins.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const std::string name = platform::DialogTemplateName(*it);
        if (IsWindowVisible(*it) && codepage::AnsiEqualNoCase(name, templateName)) return *it;
    }
    return HWND{};
}

HWND Automation::FindMessageBox() const {
    const auto& windows = platform::CurrentTask().topLevel;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (platform::IsMessageBox(*it)) return *it;
    return HWND{};
}

const gdi::RasterSurface* Automation::Surface(HWND window) {
    const HWND top = platform::TopLevelOf(window);
    // Pending paints are done on the top-level window, since the surface belongs to it.
    UpdateWindow(top);
    const platform::Window* w = platform::LookUpWindow(top);
    return w ? w->surface.get() : nullptr;
}

COLORREF Automation::Pixel(HWND window, int x, int y) {
    const gdi::RasterSurface* surface = Surface(window);
    // Without a surface, white is returned.
    if (!surface) return RGB(255, 255, 255);
    const platform::DrawTarget t = platform::ClientDrawTarget(window);
    // Client coordinates are shifted by the client area's origin within the top-level surface.
    return surface->GetPixel(t.origin.x + x, t.origin.y + y);
}

bool Automation::SaveSnapshot(HWND window, const std::filesystem::path& png) {
    const gdi::RasterSurface* surface = Surface(window);
    return surface && surface->SavePng(png);
}

}  // namespace frontend
