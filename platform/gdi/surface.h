// What a device context draws on. The raster surface keeps RGB pixels (tests read them, a person
// looks at the PNG); a text-cell surface for terminals implements the same interface later, so
// text is a primitive of its own rather than pixels.
#pragma once

#include <string_view>

#include "platform/base/win_types.h"

namespace gdi {

struct FontFace;

class Surface {
  public:
    virtual ~Surface() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Changes the size. What still fits is kept; new area is white.
    virtual void Resize(int width, int height) = 0;

    // Fills `r`, clipped to the surface, with one colour.
    virtual void FillRect(const RECT& r, COLORREF color) = 0;
    virtual void SetPixel(int x, int y, COLORREF color) = 0;
    // The colour at (x, y); white outside the surface.
    virtual COLORREF GetPixel(int x, int y) const = 0;
    // Draws Windows-1252 text in `face` with the top-left corner of its cells at (x, y), in
    // `foreground`, on `*background` when that is given (opaque: the cells are filled) or on
    // what is there (transparent), clipped to `clip` in surface coordinates. A device with fonts
    // of its own (a printer) draws in those.
    virtual void DrawText(int x, int y, std::string_view ansi, const FontFace& face,
                          COLORREF foreground, const COLORREF* background, const RECT& clip) = 0;
};

}  // namespace gdi
