/*
 * Checks how windows are painted onto the raster surface: erasing with the class brush, clipping
 * of child drawing, the caption, the update rectangle, and repainting after hiding, showing and
 * invalidating. SetUp registers a plain class erased with the button-face colour, and a red class
 * whose procedure paints everything red and records rcPaint. It then creates a 200×100 captioned
 * popup holding a visible 20×20 child at (10,10), and shows and updates the popup so that both are
 * drawn before any test reads pixels. Pixel reads client coordinates by adding the draw target's
 * origin on the surface.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/paint.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_geometry.h"

namespace {

// The rcPaint of the last WM_PAINT, and the number of paints. The tests reset the count before the
// step they measure.
RECT g_lastPaint;
int g_paints = 0;

// Fills whatever it is asked to paint, clip and all, with red.
LRESULT RedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The fill covers -1000..1000 on purpose. Only the clipping of the paint DC keeps the red
    // inside the child and inside its update rectangle.
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        g_lastPaint = ps.rcPaint;
        ++g_paints;
        const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        const RECT everything{-1000, -1000, 1000, 1000};
        FillRect(dc, &everything, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class PaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::ResetTask();
        g_paints = 0;
        const HINSTANCE m = AddModule("PAINTTEST", "C:\\P.EXE", {});
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = m;
        // A system colour index plus one, given as the brush, erases with that system colour.
        wc.hbrBackground = HandleFromWord<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "PT_PLAIN";
        RegisterClass(&wc);
        wc.lpfnWndProc = RedProc;
        // The red class has no background brush, so erasing adds nothing and only RedProc draws
        // the child.
        wc.hbrBackground = HBRUSH{};
        wc.lpszClassName = "PT_RED";
        RegisterClass(&wc);
        top_ = CreateWindow("PT_PLAIN", "Bild", WS_POPUP | WS_CAPTION, 0, 0, 200, 100, HWND{},
                            HMENU{}, m, nullptr);
        child_ = CreateWindow("PT_RED", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top_, HMENU{}, m,
                              nullptr);
        ShowWindow(top_, SW_SHOW);
        UpdateWindow(top_);
    }
    void TearDown() override { platform::ResetTask(); }

    // A pixel of a window's client area.
    static COLORREF Pixel(HWND hwnd, int x, int y) {
        // The origin is where this window's client area starts on the shared surface.
        const platform::DrawTarget t = platform::ClientDrawTarget(hwnd);
        return t.surface->GetPixel(t.origin.x + x, t.origin.y + y);
    }

    HWND top_{};
    HWND child_{};
};

// Pixels (0,0) and (9,9) lie left of and above the child, and (30,30) is the first pixel past its
// 10..29 span. The caption pixel at (100,5) is read in whole-window coordinates.
TEST_F(PaintTest, BackgroundChildAndCaptionAreDrawn) {
    EXPECT_EQ(Pixel(top_, 0, 0), GetSysColor(COLOR_BTNFACE)) << "erased with the class brush";
    EXPECT_EQ(Pixel(top_, 9, 9), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(child_, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(child_, 19, 19), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(top_, 30, 30), GetSysColor(COLOR_BTNFACE)) << "the child's drawing is clipped";
    const platform::DrawTarget whole = platform::WindowDrawTarget(top_);
    EXPECT_EQ(whole.surface->GetPixel(100, 5), GetSysColor(COLOR_ACTIVECAPTION));
}

// The child is first filled with the window colour through GetDC. Then only part is invalidated,
// without erasing. RECT right edges are exclusive, so (2,3) is inside part and (5,3) is just
// outside it.
TEST_F(PaintTest, PaintingIsLimitedToTheUpdateRectangle) {
    const RECT part{2, 3, 5, 7};
    g_paints = 0;
    const HDC dc = GetDC(child_);
    const RECT all{0, 0, 20, 20};
    FillRect(dc, &all, HandleFromWord<HBRUSH>(COLOR_WINDOW + 1));
    ReleaseDC(child_, dc);
    InvalidateRect(child_, &part, FALSE);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    DispatchMessage(&msg);
    EXPECT_EQ(g_paints, 1);
    EXPECT_EQ(g_lastPaint, part);
    EXPECT_EQ(Pixel(child_, 2, 3), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(child_, 5, 3), GetSysColor(COLOR_WINDOW)) << "outside the update rectangle";
    EXPECT_FALSE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) << "painting validated the window";
}

// The child covered (10..29), so (15,15) shows the parent's background once the child is hidden.
// Showing the child again brings exactly one repaint of it.
TEST_F(PaintTest, HidingAChildErasesItsPlace) {
    ShowWindow(child_, SW_HIDE);
    UpdateWindow(top_);
    EXPECT_EQ(Pixel(top_, 15, 15), GetSysColor(COLOR_BTNFACE));
    ShowWindow(child_, SW_SHOW);
    g_paints = 0;
    UpdateWindow(top_);
    EXPECT_EQ(g_paints, 1);
    EXPECT_EQ(Pixel(top_, 15, 15), RGB(255, 0, 0));
}

// Invalidating the whole parent with erase also repaints the child once, so the child ends red,
// not button-face.
TEST_F(PaintTest, InvalidatingTheParentRepaintsTheChildrenOverIt) {
    g_paints = 0;
    InvalidateRect(top_, nullptr, TRUE);
    UpdateWindow(top_);
    EXPECT_EQ(g_paints, 1);
    EXPECT_EQ(Pixel(child_, 5, 5), RGB(255, 0, 0));
}

}  // namespace
