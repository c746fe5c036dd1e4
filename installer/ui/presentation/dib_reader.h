// Reading a BMP file into movable global memory: the information part (a 40-byte header and its
// colour table, an OS/2 core header turned into one) and the whole image (information part and
// pixel data). Every size is checked before it is used, so a damaged file is refused or read
// short, never read beyond its data or into memory beyond the block.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/gdi/gdi_types.h"
#include "platform/machine/win_files.h"

namespace installer::ui::presentation {

// The 14-byte file header.
inline constexpr UINT kFileHeaderSize = 14;
inline constexpr UINT kInfoHeaderSize = 40;
inline constexpr UINT kCoreHeaderSize = 12;
// Pixel data is read in pieces of this size at most.
inline constexpr UINT kReadPiece = 32768;

// Entries of the colour table of a 40-byte header: biClrUsed when set, else 2, 16 or 256 for 1,
// 4 and 8 bits per pixel, 0 otherwise.
DWORD DibColorCount(const BITMAPINFOHEADER& header);
// Bytes of pixel data: biSizeImage when set, else the height times the row size (width times
// bit count rounded up to 32 bits); nothing when that does not fit 32 bits.
DWORD DibImageSize(const BITMAPINFOHEADER& header);

// Reads the information part from the file's current position into a new movable, zero-filled
// block (header with image size and colour count filled in, then colour-count 4-byte entries)
// and, when the file has a file header, moves the file position to its pixel data. Null when the
// file is too short, the header is neither 40 nor 12 bytes, or the colour table does not fit.
HGLOBAL ReadDibInfo(HFILE file);
// Opens `path` again and reads information part and pixel data into one block (pixel data behind
// the colour table; what the file lacks stays zero). Null when the file cannot be opened or read
// or the block cannot be had.
HGLOBAL ReadDibImage(const char* path);

}  // namespace installer::ui::presentation
