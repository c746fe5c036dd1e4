/*
 * Draws a print job onto a cairo PDF file in the printer's device pixels. BeginDocument makes the
 * cairo surface and context, scaled from pixels to points and shifted by the margin. The drawing
 * calls and BeginPage mark the current page as begun. EndPage emits a begun page and counts it.
 * EndDocument ends the last page, gives an empty kept document one blank page, and closes the
 * file, removing it for an abandoned job; the destructor abandons a document still open.
 */
#include "platform/machine/pdf_page_surface.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/codepage.h"

namespace platform {

namespace {

constexpr double kPointsPerInch = 72.0;

double Channel(BYTE value) {
    return value / 255.0;
}

// Cairo and fontconfig keep their font caches for the life of the process; they are given back
// when it ends, so that nothing is left over (leak checkers would count them).
void ReleaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

void ReleaseFontCachesAtExit() {
    // The function-local static means the handler is registered with atexit only once, however
    // many documents are begun.
    static const bool registered = std::atexit(ReleaseFontCaches) == 0;
    (void)registered;
}

}  // namespace

struct PdfPageSurface::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    // The context goes before the surface it draws on; dropping the last reference to the PDF
    // surface is what finishes writing the file.
    ~Cairo() {
        if (context) cairo_destroy(context);
        if (surface) cairo_surface_destroy(surface);
    }
};

PdfPageSurface::PdfPageSurface(int width, int height, int dotsPerInch, const TEXTMETRIC& font,
                               SIZE margin)
    : width_(width), height_(height), dotsPerInch_(dotsPerInch), font_(font), margin_(margin) {}

PdfPageSurface::~PdfPageSurface() {
    if (InDocument()) EndDocument(false);
}

bool PdfPageSurface::BeginDocument(const std::filesystem::path& file, const std::string& title) {
    if (InDocument()) return false;
    ReleaseFontCachesAtExit();
    const double scale = kPointsPerInch / dotsPerInch_;
    auto c = std::make_unique<Cairo>();
    // At 300 dpi the scale is 72 / 300 = 0.24, and Letter is 2400 x 3000 pixels with margins of 75
    // and 150, so the page is (2400 + 150) x 0.24 = 612 by (3000 + 300) x 0.24 = 792 points.
    c->surface = cairo_pdf_surface_create(file.c_str(), (width_ + 2 * margin_.cx) * scale,
                                          (height_ + 2 * margin_.cy) * scale);
    // On failure the unique_ptr destroys whatever was made and cairo_ stays null, so InDocument
    // stays false.
    if (cairo_surface_status(c->surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_pdf_surface_set_metadata(c->surface, CAIRO_PDF_METADATA_TITLE,
                                   codepage::AnsiToUtf8(title).c_str());
    c->context = cairo_create(c->surface);
    if (cairo_status(c->context) != CAIRO_STATUS_SUCCESS) return false;
    // Drawing is in device pixels, as the program's coordinates are.
    cairo_scale(c->context, scale, scale);
    cairo_translate(c->context, margin_.cx, margin_.cy);
    cairo_select_font_face(c->context, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    // The font's size that gives its advance the cell width of the printer's font.
    cairo_set_font_size(c->context, font_.tmHeight);
    cairo_text_extents_t extents;
    cairo_text_extents(c->context, "M", &extents);
    // Rescales so one advance of "M" equals tmAveCharWidth: if the advance at size 50 were 25
    // pixels, the size would become 50 x 30 / 25 = 60. A zero advance keeps the first size.
    if (extents.x_advance > 0)
        cairo_set_font_size(c->context, font_.tmHeight * font_.tmAveCharWidth / extents.x_advance);
    cairo_ = std::move(c);
    file_ = file;
    title_ = title;
    pages_ = 0;
    pageBegun_ = false;
    return true;
}

void PdfPageSurface::BeginPage() {
    if (InDocument()) pageBegun_ = true;
}

void PdfPageSurface::EndPage() {
    // Only a begun page is shown, so calling EndPage twice emits one page.
    if (!InDocument() || !pageBegun_) return;
    cairo_show_page(cairo_->context);
    ++pages_;
    pageBegun_ = false;
}

int PdfPageSurface::EndDocument(bool keep) {
    if (!InDocument()) return 0;
    EndPage();
    // The file always has a page; the count says so too.
    if (keep && pages_ == 0) {
        // Only a kept document is padded; an abandoned one is removed below, whatever its count.
        cairo_show_page(cairo_->context);
        ++pages_;
    }
    cairo_.reset();
    std::error_code ec;
    // A removal error goes into ec and is ignored; the page count is returned either way.
    if (!keep) std::filesystem::remove(file_, ec);
    return pages_;
}

void PdfPageSurface::Resize(int width, int height) {
    width_ = width;
    height_ = height;
}

void PdfPageSurface::Rectangle(double x, double y, double w, double h, COLORREF color) {
    if (!InDocument()) return;
    cairo_t* c = cairo_->context;
    cairo_set_source_rgb(c, Channel(GetRValue(color)), Channel(GetGValue(color)),
                         Channel(GetBValue(color)));
    cairo_rectangle(c, x, y, w, h);
    cairo_fill(c);
    pageBegun_ = true;
}

void PdfPageSurface::FillRect(const RECT& r, COLORREF color) {
    // Clips to the printable area: {-10, 5, 20, 5} becomes left 0, top 5, bottom 5, and with no
    // height nothing is drawn.
    const int left = std::max(0, r.left), top = std::max(0, r.top);
    const int right = std::min(width_, r.right), bottom = std::min(height_, r.bottom);
    if (right <= left || bottom <= top) return;
    Rectangle(left, top, right - left, bottom - top, color);
}

void PdfPageSurface::SetPixel(int x, int y, COLORREF color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rectangle(x, y, 1, 1, color);
}

COLORREF PdfPageSurface::GetPixel(int, int) const {
    // Paper is not read back.
    return RGB(255, 255, 255);
}

void PdfPageSurface::DrawText(int x, int y, std::string_view ansi, const gdi::FontFace& /*face*/,
                              COLORREF foreground, const COLORREF* background, const RECT& clip) {
    if (!InDocument() || clip.right <= clip.left || clip.bottom <= clip.top) return;
    cairo_t* c = cairo_->context;
    cairo_save(c);
    cairo_rectangle(c, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(c);
    // The background fills the whole clip rectangle, not only the text's cells.
    if (background) {
        cairo_set_source_rgb(c, Channel(GetRValue(*background)), Channel(GetGValue(*background)),
                             Channel(GetBValue(*background)));
        cairo_paint(c);
    }
    cairo_set_source_rgb(c, Channel(GetRValue(foreground)), Channel(GetGValue(foreground)),
                         Channel(GetBValue(foreground)));
    // One glyph per cell, so that columns line up as on the printer.
    const std::string utf8 = codepage::AnsiToUtf8(ansi);
    double at = x;
    std::size_t i = 0;
    // Each UTF-8 sequence's length comes from its lead byte, so "é" (C3 A9) is one two-byte glyph;
    // any other byte counts as one.
    while (i < utf8.size()) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        const std::string glyph = utf8.substr(i, n);
        // A space is not drawn but still takes its cell.
        if (glyph != " ") {
            cairo_move_to(c, at, y + font_.tmAscent);
            cairo_show_text(c, glyph.c_str());
        }
        at += font_.tmAveCharWidth;
        i += n;
    }
    // Restoring drops the clip and colour, so later drawing is not confined to this clip.
    cairo_restore(c);
    pageBegun_ = true;
}

}  // namespace platform
