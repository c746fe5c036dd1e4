/*
 * Names and saves PNG pictures of windows. LabelOf names a window by message box, dialog template
 * or window class; NextFile numbers a file in a folder it creates when needed; Take writes the
 * window's surface there. TakeAtEnd does this for each visible top-level window of the current
 * task after repainting it.
 */
#include "platform/frontend/snapshots.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/gdi/raster_surface.h"
#include "platform/user/dialog.h"
#include "platform/user/paint.h"
#include "platform/user/task.h"
#include "platform/user/window.h"

namespace frontend {

namespace {

// Keeps letters, digits, '_' and '-' and turns any other byte into '_', so "a b" becomes "a_b"; an
// empty label becomes "window".
std::string FileLabel(std::string_view label) {
    std::string out;
    for (const char c : label)
        out += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
    return out.empty() ? "window" : out;
}

}  // namespace

std::string Snapshots::LabelOf(HWND hwnd) {
    if (platform::IsMessageBox(hwnd)) return "message";
    std::string label = platform::DialogTemplateName(hwnd);
    if (label.empty())
        if (const platform::Window* w = platform::LookUpWindow(hwnd)) label = w->windowClass->name;
    return label;
}

std::filesystem::path Snapshots::NextFile(const std::string& label) {
    std::error_code ec;
    // Errors are ignored here, and a folder that already exists is no error.
    std::filesystem::create_directories(folder_, ec);
    char number[16];
    // The counter belongs to this object and starts at 1: "001-", "002-" and so on, with more
    // digits past 999.
    std::snprintf(number, sizeof number, "%03d-", ++number_);
    return folder_ / (number + FileLabel(label) + ".png");
}

void Snapshots::Take(HWND hwnd, const std::string& label) {
    if (!Enabled()) return;
    const platform::Window* w = platform::LookUpWindow(hwnd);
    if (!w || !w->surface) return;
    w->surface->SavePng(NextFile(label));
}

void Snapshots::TakeAtEnd() {
    const std::vector<HWND> windows = platform::CurrentTask().topLevel;
    for (HWND hwnd : windows) {
        if (!IsWindowVisible(hwnd)) continue;
        UpdateWindow(hwnd);
        Take(hwnd, LabelOf(hwnd) + "-end");
    }
}

}  // namespace frontend
