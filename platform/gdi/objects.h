// The table of GDI objects behind HGDIOBJ and the kinds of object it holds. Internal to the
// drawing layer.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/base/handles.h"
#include "platform/gdi/font/font_face.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/raster_surface.h"

namespace gdi {

struct BrushObject {
    COLORREF color = 0;
    bool hollow = false;
};

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

// A font is one of the display's faces.
struct FontObject {
    const FontFace* face = &kSystemFace;
};

struct PaletteObject {
    std::vector<PALETTEENTRY> entries;
    // Tells palettes apart in the system palette even when a handle value is used again.
    std::uint64_t serial = 0;
};

struct BitmapObject {
    BitmapObject(int width, int height, int bits) : pixels(width, height), bitsPerPixel(bits) {}
    RasterSurface pixels;
    int bitsPerPixel;
};

// Holds the handle values that could be mistaken for a system colour index + 1.
struct ReservedObject {};

struct GdiObject {
    std::variant<ReservedObject, BrushObject, PenObject, FontObject, PaletteObject, BitmapObject>
        data;
    bool stock = false;
    int selections = 0;  // device contexts that have the object selected
};

HandleTable<HGDIOBJ, GdiObject>& Objects();

HGDIOBJ AddObject(GdiObject object);

// The object of kind T behind `handle`, or nullptr.
template <class T, Handle H>
T* FindObject(H handle) {
    GdiObject* object = Objects().Find(HandleCast<HGDIOBJ>(handle));
    return object ? std::get_if<T>(&object->data) : nullptr;
}

// The 1 x 1 monochrome bitmap a new memory device context starts with.
HBITMAP DefaultBitmap();

}  // namespace gdi
