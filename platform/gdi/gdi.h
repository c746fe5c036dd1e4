// The drawing calls of the platform layer, with the names and meanings programs expect of them.
// Device contexts draw on a gdi::Surface (see surface_dc.h for making one on a surface; windows
// get theirs through BeginPaint/GetDC). Coordinates are pixels (one mapping mode); a rectangle
// covers its left and top edges but not its right and bottom ones.
//
// GDI objects (brushes, pens, fonts, palettes, bitmaps) share one handle space, HGDIOBJ; the typed
// handles convert with HandleCast. Stock objects are never deleted; an object selected into a
// device context cannot be deleted until it is selected out again.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi_types.h"

// --- Device contexts -----------------------------------------------------------------------------

// A memory device context for bitmaps compatible with `hdc` (every one is: the display is the only
// device). It starts with a 1 x 1 monochrome bitmap selected. Null `hdc` is allowed.
HDC CreateCompatibleDC(HDC hdc);
// Releases a device context made by CreateCompatibleDC or gdi::CreateSurfaceDC. The objects
// selected into it are not deleted.
BOOL DeleteDC(HDC hdc);

// What the device of `hdc` is like: the display (a 640 x 480 palette device of 8 bits per pixel,
// 256 palette entries of which 20 are reserved, 96 pixels per inch) or a printer page. 0 for an
// unknown index or device context.
int GetDeviceCaps(HDC hdc, int index);

// --- Objects -------------------------------------------------------------------------------------

HGDIOBJ GetStockObject(int index);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);
HPEN CreatePen(int style, int width, COLORREF color);
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
// A font of the display's face that the request names (see gdi::MatchFace); the display has one
// size and weight of each face, so height, width and weight choose nothing. Null without a request.
HFONT CreateFontIndirect(const LOGFONT* font);
// A bitmap of the display's colour depth, filled with black.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// A bitmap made from a device-independent one: 1, 4, 8 or 24 bits per pixel, rows bottom-up and
// padded to 32 bits, 4- and 8-bit also run-length encoded (BI_RLE4, BI_RLE8). With CBM_INIT in
// `init` the pixels come from `bits`: uncompressed data must hold height rows, compressed data
// biSizeImage bytes (0 there is refused, since the end of the data would be unknown). Colours are
// the table of `info` (DIB_RGB_COLORS), or indices into the palette selected into `hdc`
// (DIB_PAL_COLORS). When `hdc` has a logical palette selected and realised, every colour becomes
// the nearest entry of that palette, as a palette device shows it; otherwise colours stay exact.
// Null when the header is malformed or the data ends too early.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

// Selects an object and returns the previously selected object of the same kind (null on error).
HBRUSH SelectObject(HDC hdc, HBRUSH brush);
HPEN SelectObject(HDC hdc, HPEN pen);
HFONT SelectObject(HDC hdc, HFONT font);
HBITMAP SelectObject(HDC hdc, HBITMAP bitmap);  // memory device contexts only
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);  // any kind but a palette

BOOL DeleteObject(HGDIOBJ object);
inline BOOL DeleteObject(HBRUSH h) {
    return DeleteObject(HandleCast<HGDIOBJ>(h));
}
inline BOOL DeleteObject(HPEN h) {
    return DeleteObject(HandleCast<HGDIOBJ>(h));
}
inline BOOL DeleteObject(HFONT h) {
    return DeleteObject(HandleCast<HGDIOBJ>(h));
}
inline BOOL DeleteObject(HPALETTE h) {
    return DeleteObject(HandleCast<HGDIOBJ>(h));
}
inline BOOL DeleteObject(HBITMAP h) {
    return DeleteObject(HandleCast<HGDIOBJ>(h));
}

// Copies the description of an object into `buffer`, at most `size` bytes: BITMAP for a bitmap,
// LOGBRUSH for a brush, LOGPEN for a pen, the entry count (a WORD) for a palette. Returns the
// number of bytes copied, 0 for an unknown object.
int GetObject(HGDIOBJ object, int size, void* buffer);
template <Handle H>
int GetObject(H object, int size, void* buffer) {
    return GetObject(HandleCast<HGDIOBJ>(object), size, buffer);
}

// --- Palettes ------------------------------------------------------------------------------------

// Selects a logical palette into `hdc` and returns the previous one. A newly selected palette is
// not realised until RealizePalette.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
// Maps the palette selected into `hdc` into the system palette and returns the number of entries
// that changed there: the entry count when another palette was realised last, 0 when this one
// already is.
UINT RealizePalette(HDC hdc);
// Copies up to `count` entries from `start` into `entries`; returns the number copied.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);

// --- Attributes ----------------------------------------------------------------------------------

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);  // returns the previous mode, 0 on error
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);  // returns the previous alignment
UINT GetTextAlign(HDC hdc);

// --- Drawing -------------------------------------------------------------------------------------

// Writes `count` characters of Windows-1252 text at (x, y), placed by the text alignment.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int count);
// Width of the text in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, const char* text, int count);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);

// The outline in the current pen, the inside in the current brush; the right and bottom edges are
// outside the figure. Without a pen the filled area reaches one pixel further left and up only.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// The ellipse inscribed in the rectangle, drawn like Rectangle.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// Fills `rect` with `brush`, which is a brush handle or a system colour index + 1.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Combines the current brush with the destination rectangle by the raster operation `rop`.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// Combines a rectangle of `source` (and the current brush of `dest`) with `dest`.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
