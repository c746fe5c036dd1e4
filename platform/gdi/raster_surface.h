// A surface of RGB pixels: the screen of the headless and window frontends, and the pixels of every
// bitmap. Tests read its pixels; SavePng writes it for a person to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/gdi/surface.h"

namespace gdi {

class RasterSurface : public Surface {
  public:
    // A white surface; negative sizes count as 0.
    RasterSurface(int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Resize(int width, int height) override;

    void FillRect(const RECT& r, COLORREF color) override;
    void SetPixel(int x, int y, COLORREF color) override;
    COLORREF GetPixel(int x, int y) const override;
    void DrawText(int x, int y, std::string_view ansi, COLORREF foreground,
                  const COLORREF* background, const RECT& clip) override;

    // Row y of the pixels (Width() of them), for copying whole rows at a time; y must be inside.
    const COLORREF* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    COLORREF* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // Writes the pixels as an 8-bit RGB PNG file; false (and no file left behind) on failure.
    bool SavePng(const std::filesystem::path& path) const;

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;  // row by row, top row first
};

}  // namespace gdi
