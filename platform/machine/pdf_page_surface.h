// The pages of a print job as a PDF file (cairo): what a printer device context draws on. Text is
// set in a monospaced font at the printer's font cell, one PDF page per printed page; a page that
// was neither begun nor drawn on is not emitted.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/surface.h"

namespace platform {

class PdfPageSurface : public gdi::Surface {
  public:
    // A printable area of `width` x `height` device pixels at `dotsPerInch`, `margin` pixels from
    // the paper's left and top edge (and as far from the right and bottom), text in the cell
    // `font`. The PDF pages have the paper's size.
    PdfPageSurface(int width, int height, int dotsPerInch, const TEXTMETRIC& font, SIZE margin);
    ~PdfPageSurface() override;

    // Starts writing the document `title` (Windows-1252) to `file`; false when the file cannot
    // be made.
    bool BeginDocument(const std::filesystem::path& file, const std::string& title);
    const std::string& Title() const { return title_; }
    bool InDocument() const { return cairo_ != nullptr; }
    // Begins a page (StartPage): it is emitted when it ends, even with nothing drawn on it.
    void BeginPage();
    // Ends the current page (emitted when it was begun or something was drawn on it).
    void EndPage();
    // Ends the current page and closes the file; returns the number of pages the file holds. A
    // PDF holds at least one page, so a document without pages gets one blank page. With
    // `keep` false (an abandoned job) the file is removed.
    int EndDocument(bool keep);
    int PagesEmitted() const { return pages_; }
    const std::filesystem::path& File() const { return file_; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Resize(int width, int height) override;
    void FillRect(const RECT& r, COLORREF color) override;
    void SetPixel(int x, int y, COLORREF color) override;
    COLORREF GetPixel(int x, int y) const override;
    void DrawText(int x, int y, std::string_view ansi, const gdi::FontFace& face,
                  COLORREF foreground, const COLORREF* background, const RECT& clip) override;

  private:
    struct Cairo;

    void Rectangle(double x, double y, double w, double h, COLORREF color);

    int width_;
    int height_;
    int dotsPerInch_;
    TEXTMETRIC font_;
    SIZE margin_;
    std::filesystem::path file_;
    std::string title_;
    std::unique_ptr<Cairo> cairo_;
    bool pageBegun_ = false;  // begun by StartPage or by drawing
    int pages_ = 0;
};

}  // namespace platform
