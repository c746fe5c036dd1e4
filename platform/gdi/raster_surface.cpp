#include "platform/gdi/raster_surface.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cwchar>
#include <system_error>

#include "platform/gdi/display.h"
#include "platform/gdi/font/font_face.h"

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
    // The C library's wide fill is the fastest way to set 32-bit pixels (it picks the widest
    // stores the processor has); a percent bar repainted for every chunk is mostly this.
    static_assert(sizeof(wchar_t) == sizeof(COLORREF));
    const auto value = static_cast<wchar_t>(color & 0xFFFFFF);
    const auto count = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y)
        std::wmemset(reinterpret_cast<wchar_t*>(Row(y) + left), value, count);
}

void RasterSurface::SetPixel(int x, int y, COLORREF color) {
    if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = color & 0xFFFFFF;
}

COLORREF RasterSurface::GetPixel(int x, int y) const {
    return Inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : kWhite;
}

void RasterSurface::DrawText(int x, int y, std::string_view ansi, const FontFace& face,
                             COLORREF foreground, const COLORREF* background, const RECT& clip) {
    const RECT inside{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width_),
                      std::min(clip.bottom, height_)};
    // The cells first, then the ink: a glyph may reach into its neighbour's cell.
    if (background) {
        const int width = face.TextWidth(ansi);
        FillRect(RECT{std::max(x, inside.left), std::max(y, inside.top),
                      std::min(x + width, inside.right), std::min(y + face.height, inside.bottom)},
                 *background);
    }
    // Only the rows and characters the clip can show are looked at: a window repainted for a
    // small part draws its texts with most of them clipped away.
    const int firstRow = std::max(0, inside.top - y);
    const int endRow = std::min(face.height, inside.bottom - y);
    if (firstRow >= endRow) return;
    const COLORREF ink = foreground & 0xFFFFFF;
    int pen = x;
    for (std::size_t i = 0; i < ansi.size() && pen < inside.right; ++i) {
        const FaceGlyph& glyph = face.Glyph(ansi[i]);
        const int left = pen + glyph.left;
        pen += glyph.advance;
        // The columns of the cell inside the clip, as a mask of a row's bits (bit 15: column 0).
        const int firstColumn = std::max(0, inside.left - left);
        const int endColumn = std::min(16, inside.right - left);
        if (firstColumn >= endColumn) continue;
        const unsigned mask = (0xFFFFu >> firstColumn) & ~(0xFFFFu >> endColumn);
        for (int row = firstRow; row < endRow; ++row) {
            unsigned bits = glyph.rows[static_cast<std::size_t>(row)] & mask;
            COLORREF* line = Row(y + row);
            while (bits != 0) {
                const int column = std::countl_zero(static_cast<std::uint16_t>(bits));
                line[left + column] = ink;
                bits &= ~(0x8000u >> column);
            }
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
