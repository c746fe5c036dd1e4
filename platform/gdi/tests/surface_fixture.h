// A raster surface with a device context on it, for tests that draw and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/surface_dc.h"

namespace gdi::testing {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hdc = CreateSurfaceDC(surface, {0, 0}, {0, 0, surface.Width(), surface.Height()});
        ASSERT_FALSE(IsNull(hdc));
    }
    void TearDown() override { EXPECT_TRUE(DeleteDC(hdc)); }

    // Number of pixels of `color` inside `r`.
    int Count(const RECT& r, COLORREF color) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += surface.GetPixel(x, y) == color;
        return n;
    }

    RasterSurface surface{64, 48};
    HDC hdc{};
};

}  // namespace gdi::testing
