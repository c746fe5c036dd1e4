#include "platform/gdi/dib.h"

namespace gdi {
namespace {

std::size_t RowBytes(const BITMAPINFOHEADER& h) {
    return (static_cast<std::size_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
}

// Palette indices of the image, row 0 at the bottom as stored.
class IndexImage {
  public:
    IndexImage(int width, int height)
        : width_(width), height_(height), indices_(static_cast<std::size_t>(width) * height) {}

    void Set(int x, int y, std::uint8_t index) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_)
            indices_[static_cast<std::size_t>(y) * width_ + x] = index;
    }
    std::uint8_t At(int x, int y) const {
        return indices_[static_cast<std::size_t>(y) * width_ + x];
    }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> indices_;
};

void ReadUncompressed(const BITMAPINFOHEADER& h, std::span<const std::uint8_t> data,
                      IndexImage& image) {
    const std::size_t stride = RowBytes(h);
    const int bits = h.biBitCount;
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < h.biHeight; ++y) {
        const std::uint8_t* row = data.data() + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < h.biWidth; ++x) {
            const int shift = 8 - bits * (x % perByte + 1);
            image.Set(x, y, static_cast<std::uint8_t>((row[x / perByte] >> shift) & mask));
        }
    }
}

// Run-length encoded rows: (count, value) runs, and after a 0 byte an escape: 0 ends the row,
// 1 ends the image, 2 moves by (dx, dy), n >= 3 is n literal pixels padded to a word. In 4-bit
// images a value byte holds two pixels that alternate, high nibble first.
void ReadRunLength(const BITMAPINFOHEADER& h, std::span<const std::uint8_t> data,
                   IndexImage& image) {
    const bool nibbles = h.biCompression == BI_RLE4;
    std::size_t pos = 0;
    int x = 0, y = 0;
    auto pixel = [&](std::uint8_t value, int i) {
        return nibbles ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value;
    };
    while (pos + 1 < data.size() && y < h.biHeight) {
        const int count = data[pos];
        const std::uint8_t value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) image.Set(x++, y, pixel(value, i));
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (pos + 1 >= data.size()) return;
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
        } else {
            const std::size_t bytes = nibbles ? (value + 1u) / 2 : value;
            if (pos + bytes > data.size()) return;
            for (int i = 0; i < value; ++i)
                image.Set(x++, y,
                          pixel(data[pos + static_cast<std::size_t>(nibbles ? i / 2 : i)], i));
            pos += (bytes + 1) / 2 * 2;
        }
    }
}

}  // namespace

bool IsSupportedDib(const BITMAPINFOHEADER& h) {
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1) return false;
    if (h.biWidth <= 0 || h.biHeight <= 0 || h.biWidth > kMaxDibSide || h.biHeight > kMaxDibSide ||
        static_cast<std::int64_t>(h.biWidth) * h.biHeight > kMaxDibPixels)
        return false;
    switch (h.biBitCount) {
        case 1:
        case 24:
            return h.biCompression == BI_RGB;
        case 4:
            return h.biCompression == BI_RGB || h.biCompression == BI_RLE4;
        case 8:
            return h.biCompression == BI_RGB || h.biCompression == BI_RLE8;
        default:
            return false;
    }
}

int DibColorCount(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8) return 0;
    const int full = 1 << h.biBitCount;
    return h.biClrUsed != 0 && h.biClrUsed < static_cast<std::uint32_t>(full)
               ? static_cast<int>(h.biClrUsed)
               : full;
}

std::size_t DibDataSize(const BITMAPINFOHEADER& h) {
    if (h.biCompression != BI_RGB) return h.biSizeImage;
    return RowBytes(h) * static_cast<std::size_t>(h.biHeight);
}

std::optional<std::vector<COLORREF>> DecodeDib(const BITMAPINFOHEADER& h,
                                               std::span<const COLORREF> colors,
                                               std::span<const std::uint8_t> data) {
    if (!IsSupportedDib(h)) return std::nullopt;
    const int w = h.biWidth, ht = h.biHeight;
    std::vector<COLORREF> pixels(static_cast<std::size_t>(w) * ht);
    auto out = [&](int x, int y) -> COLORREF& {
        return pixels[static_cast<std::size_t>(ht - 1 - y) * w + x];  // stored bottom-up
    };
    if (h.biCompression == BI_RGB && data.size() < DibDataSize(h)) return std::nullopt;
    if (h.biBitCount == 24) {
        const std::size_t stride = RowBytes(h);
        for (int y = 0; y < ht; ++y) {
            const std::uint8_t* row = data.data() + stride * static_cast<std::size_t>(y);
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
                out(x, y) = RGB(p[2], p[1], p[0]);
            }
        }
        return pixels;
    }
    IndexImage image(w, ht);
    if (h.biCompression == BI_RGB)
        ReadUncompressed(h, data, image);
    else
        ReadRunLength(h, data, image);
    const COLORREF fallback = colors.empty() ? RGB(0, 0, 0) : colors.front();
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t index = image.At(x, y);
            out(x, y) = index < colors.size() ? colors[index] : fallback;
        }
    return pixels;
}

}  // namespace gdi
