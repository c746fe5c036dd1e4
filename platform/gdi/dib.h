// Decoding of device-independent bitmaps: the pixel formats of BMP files. Internal to the
// drawing layer; CreateDIBitmap is the public entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace gdi {

// Width and height at most this, so a hostile header cannot ask for gigabytes.
inline constexpr int kMaxDibSide = 16384;
inline constexpr std::int64_t kMaxDibPixels = 16 * 1024 * 1024;

// True for a header CreateDIBitmap accepts: 40 or more bytes, one plane, 1, 4, 8 or 24 bits per
// pixel, positive sizes within the limits, BI_RGB or the run-length encoding of its bit count.
bool IsSupportedDib(const BITMAPINFOHEADER& header);

// Entries of the colour table: biClrUsed when set (at most 2^bits), else 2^bits; 0 for 24 bits.
int DibColorCount(const BITMAPINFOHEADER& header);

// Bytes of pixel data the header describes: height padded rows, or biSizeImage when compressed.
std::size_t DibDataSize(const BITMAPINFOHEADER& header);

// The pixels, top row first, left to right. Indices beyond the table show its first colour
// (black without a table); pixels an encoded image skips keep colour index 0. Empty when the
// header is unsupported or uncompressed data is shorter than DibDataSize.
std::optional<std::vector<COLORREF>> DecodeDib(const BITMAPINFOHEADER& header,
                                               std::span<const COLORREF> colors,
                                               std::span<const std::uint8_t> data);

}  // namespace gdi
