#include "installer/ui/presentation/dib_reader.h"

#include <algorithm>
#include <cstring>

#include "common/bytes/little_endian.h"
#include "platform/user/global_memory.h"

namespace installer::ui::presentation {

namespace {

// Colour tables longer than this are refused: the display has 256 palette entries, and a header
// that asks for more is damaged or hostile.
constexpr DWORD kMaxColors = 256;

bool ReadExactly(HFILE file, void* buffer, UINT count) {
    return _lread(file, buffer, count) == count;
}

// The file header's offset of the pixel data (little-endian at bytes 10 to 13).
DWORD PixelOffset(const BYTE (&fileHeader)[kFileHeaderSize]) {
    return byteorder::Le32(fileHeader, 10);
}

// A core header widened to a 40-byte one: sizes, planes and bit count taken over, the rest 0.
BITMAPINFOHEADER FromCoreHeader(const BYTE* bytes) {
    BITMAPCOREHEADER core;
    std::memcpy(&core, bytes, sizeof core);
    BITMAPINFOHEADER header{};
    header.biSize = kInfoHeaderSize;
    header.biWidth = core.bcWidth;
    header.biHeight = core.bcHeight;
    header.biPlanes = core.bcPlanes;
    header.biBitCount = core.bcBitCount;
    return header;
}

// Reads `count` colour-table entries of `entrySize` bytes (3 or 4) into 4-byte entries.
bool ReadColorTable(HFILE file, RGBQUAD* table, DWORD count, UINT entrySize) {
    if (entrySize == sizeof(RGBQUAD))
        return count == 0 || ReadExactly(file, table, static_cast<UINT>(count * sizeof(RGBQUAD)));
    for (DWORD i = 0; i < count; ++i) {
        RGBTRIPLE triple;
        if (!ReadExactly(file, &triple, sizeof triple)) return false;
        table[i] = RGBQUAD{triple.rgbtBlue, triple.rgbtGreen, triple.rgbtRed, 0};
    }
    return true;
}

}  // namespace

DWORD DibColorCount(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0) return header.biClrUsed;
    switch (header.biBitCount) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

DWORD DibImageSize(const BITMAPINFOHEADER& header) {
    if (header.biSizeImage != 0) return header.biSizeImage;
    const std::int64_t width = header.biWidth < 0 ? -std::int64_t{header.biWidth} : header.biWidth;
    const std::int64_t height =
        header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    const std::int64_t rowBytes = (width * header.biBitCount + 31) / 32 * 4;
    const std::int64_t size = rowBytes * height;
    return size > 0xFFFFFFFF ? 0 : static_cast<DWORD>(size);
}

HGLOBAL ReadDibInfo(HFILE file) {
    const LONG start = _llseek(file, 0, 1);
    if (start < 0) return HGLOBAL{};
    BYTE fileHeader[kFileHeaderSize];
    if (!ReadExactly(file, fileHeader, sizeof fileHeader)) return HGLOBAL{};
    const bool hasFileHeader = fileHeader[0] == 'B' && fileHeader[1] == 'M';
    if (!hasFileHeader && _llseek(file, start, 0) != start) return HGLOBAL{};

    // 40 bytes are read whatever the header's size; a core header needs only its own 12 of them,
    // so that a small OS/2 bitmap of less than 40 bytes after the file header still counts.
    BYTE raw[kInfoHeaderSize] = {};
    const UINT got = _lread(file, raw, sizeof raw);
    if (got == static_cast<UINT>(HFILE_ERROR)) return HGLOBAL{};
    BITMAPINFOHEADER header;
    std::memcpy(&header, raw, sizeof header);
    UINT entrySize = sizeof(RGBQUAD);
    if (header.biSize == kCoreHeaderSize && got >= kCoreHeaderSize) {
        header = FromCoreHeader(raw);
        entrySize = sizeof(RGBTRIPLE);
        // Back to just behind the 12-byte header, where the colour table starts.
        if (_llseek(file, -static_cast<LONG>(got - kCoreHeaderSize), 1) < 0) return HGLOBAL{};
    } else if (header.biSize != kInfoHeaderSize || got < kInfoHeaderSize) {
        return HGLOBAL{};
    }
    if (header.biSizeImage == 0) header.biSizeImage = DibImageSize(header);
    const DWORD colors = DibColorCount(header);
    if (colors > kMaxColors) return HGLOBAL{};
    if (header.biClrUsed == 0) header.biClrUsed = colors;

    const HGLOBAL block = GlobalAlloc(GHND, kInfoHeaderSize + colors * sizeof(RGBQUAD));
    if (IsNull(block)) return HGLOBAL{};
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    std::memcpy(bytes, &header, sizeof header);
    const bool tableRead = ReadColorTable(file, reinterpret_cast<RGBQUAD*>(bytes + kInfoHeaderSize),
                                          colors, entrySize);
    GlobalUnlock(block);
    if (!tableRead) {
        GlobalFree(block);
        return HGLOBAL{};
    }
    if (hasFileHeader) {
        const std::int64_t pixels = std::int64_t{start} + PixelOffset(fileHeader);
        if (pixels > 0x7FFFFFFF || _llseek(file, static_cast<LONG>(pixels), 0) < 0) {
            GlobalFree(block);
            return HGLOBAL{};
        }
    }
    return block;
}

HGLOBAL ReadDibImage(const char* path) {
    OFSTRUCT of;
    const HFILE file = OpenFile(path, &of, OF_READ);
    if (file == HFILE_ERROR) return HGLOBAL{};
    HGLOBAL block = ReadDibInfo(file);
    if (IsNull(block)) {
        _lclose(file);
        return HGLOBAL{};
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, GlobalLock(block), sizeof header);
    GlobalUnlock(block);
    const DWORD infoSize = kInfoHeaderSize + header.biClrUsed * sizeof(RGBQUAD);
    // Uncompressed rows are drawn from the height and row size whatever biSizeImage says, so the
    // block holds at least that much; a file that lacks it reads as zeros.
    DWORD imageSize = header.biSizeImage;
    if (header.biCompression == BI_RGB) {
        BITMAPINFOHEADER rows = header;
        rows.biSizeImage = 0;
        imageSize = std::max(imageSize, DibImageSize(rows));
    }
    const std::uint64_t total = std::uint64_t{infoSize} + imageSize;
    const HGLOBAL grown =
        total > 0xFFFFFFFF ? HGLOBAL{} : GlobalReAlloc(block, static_cast<DWORD>(total), GHND);
    if (IsNull(grown)) {
        GlobalFree(block);
        _lclose(file);
        return HGLOBAL{};
    }
    block = grown;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    // A short read is not an error: what the file lacks stays zero.
    for (DWORD done = 0; done < imageSize;) {
        const UINT piece =
            static_cast<UINT>(imageSize - done < kReadPiece ? imageSize - done : kReadPiece);
        const UINT got = _lread(file, bytes + infoSize + done, piece);
        if (got == 0 || got == static_cast<UINT>(HFILE_ERROR)) break;
        done += got;
    }
    GlobalUnlock(block);
    _lclose(file);
    return block;
}

}  // namespace installer::ui::presentation
