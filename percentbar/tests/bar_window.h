// Percent bars in a plain parent window, and their pixels as the screen shows them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/display.h"
#include "platform/gdi/raster_surface.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_geometry.h"

namespace tambril::testing {

inline constexpr char kParentClass[] = "PercentBarTestParent";

inline void RegisterParentClass() {
    static const ATOM atom = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = HandleFromWord<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kParentClass;
        return RegisterClass(&wc);
    }();
    ASSERT_NE(atom, 0);
}

// A captioned parent window with bars in it.
class BarWindow {
  public:
    BarWindow(const char* caption, int width, int height) {
        RegisterParentClass();
        parent_ = CreateWindow(kParentClass, caption, WS_OVERLAPPED | WS_CAPTION | WS_DLGFRAME, 20,
                               20, width, height, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    }
    ~BarWindow() { DestroyWindow(parent_); }
    BarWindow(const BarWindow&) = delete;
    BarWindow& operator=(const BarWindow&) = delete;

    HWND Parent() const { return parent_; }

    HWND AddBar(int x, int y, int width, int height, WORD id, const char* text = "") {
        return CreateWindow("SH_PERCENTBAR", text, WS_CHILD | WS_VISIBLE, x, y, width, height,
                            parent_, HandleFromWord<HMENU>(id), HINSTANCE{}, nullptr);
    }

    // Shows the window and lets everything that needs painting paint.
    void Show() const {
        ShowWindow(parent_, SW_SHOW);
        UpdateWindow(parent_);
    }

    // The pixel at (x, y) of `hwnd`'s client area on the screen.
    static COLORREF Pixel(HWND hwnd, int x, int y) {
        const platform::DrawTarget t = platform::ClientDrawTarget(hwnd);
        return t.surface ? t.surface->GetPixel(t.origin.x + x, t.origin.y + y) : 0xFFFFFFFF;
    }

  private:
    HWND parent_{};
};

}  // namespace tambril::testing
