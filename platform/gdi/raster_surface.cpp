#include "platform/gdi/raster_surface.h"

#include <png.h>

#include <algorithm>
#include <system_error>

#include "platform/gdi/display.h"
#include "platform/gdi/font/system_font.h"

namespace gdi {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

RasterSurface::RasterSurface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, kWhite) {}

void RasterSurface::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<COLORREF> resized(static_cast<std::size_t>(width) * height, kWhite);
    for (int y = 0; y < std::min(height, height_); ++y)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_,
                    std::min(width, width_),
                    resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

void RasterSurface::FillRect(const RECT& r, COLORREF color) {
    const int left = std::max(r.left, 0), right = std::min(r.right, width_);
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, height_);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + left, row + right, color & 0xFFFFFF);
    }
}

void RasterSurface::SetPixel(int x, int y, COLORREF color) {
    if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = color & 0xFFFFFF;
}

COLORREF RasterSurface::GetPixel(int x, int y) const {
    return Inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : kWhite;
}

void RasterSurface::DrawText(int x, int y, std::string_view ansi, COLORREF foreground,
                             const COLORREF* background, const RECT& clip) {
    auto visible = [&](int px, int py) {
        return px >= clip.left && px < clip.right && py >= clip.top && py < clip.bottom;
    };
    // Only the rows and characters the clip can show are looked at: a window repainted for a
    // small part draws its texts with most of them clipped away.
    const int firstRow = std::max(0, clip.top - y);
    const int endRow = std::min(kSystemFontHeight, clip.bottom - y);
    for (std::size_t i = 0; i < ansi.size() && firstRow < endRow; ++i) {
        const Glyph& glyph = kSystemFontGlyphs[static_cast<unsigned char>(ansi[i])];
        const int left = x + static_cast<int>(i) * kSystemFontWidth;
        if (left + kSystemFontWidth <= clip.left || left >= clip.right) continue;
        for (int row = firstRow; row < endRow; ++row)
            for (int col = 0; col < kSystemFontWidth; ++col) {
                const int px = left + col, py = y + row;
                if (!visible(px, py)) continue;
                if ((glyph[static_cast<std::size_t>(row)] >> (7 - col)) & 1)
                    SetPixel(px, py, foreground);
                else if (background)
                    SetPixel(px, py, *background);
            }
    }
}

bool RasterSurface::SavePng(const std::filesystem::path& path) const {
    if (width_ == 0 || height_ == 0) return false;
    std::vector<png_byte> rgb;
    rgb.reserve(pixels_.size() * 3);
    for (COLORREF c : pixels_) {
        rgb.push_back(GetRValue(c));
        rgb.push_back(GetGValue(c));
        rgb.push_back(GetBValue(c));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return written;
}

}  // namespace gdi
