/*
 * Reads the printer's settings from the current machine, makes printer device contexts that draw
 * onto a PdfPageSurface, and drives each print job through the escapes and the page bracket.
 * CreateDC derives the font cell and margins from the resolution. STARTDOC opens the next free
 * JOBnnnn.PDF in the print folder, NEWFRAME and EndPage emit pages, ENDDOC keeps the file and
 * reports it to the frontend, and ABORTDOC removes it. A call on a device context that is not a
 * printer, or one made out of turn, returns SP_ERROR.
 */
#include "platform/machine/printer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/machine/machine.h"
#include "platform/machine/pdf_page_surface.h"
#include "platform/user/frontend.h"

namespace platform {

// The printer's font: 12 points, 10 characters an inch.
constexpr int kFontPoints = 12;
constexpr int kCharactersPerInch = 10;
// The margins the printer cannot print on, in thousandths of an inch.
constexpr int kSideMargin = 250, kTopMargin = 500;

namespace {

// Paper sizes in thousandths of an inch.
constexpr int kLetterWidth = 8500, kLetterHeight = 11000;
constexpr int kA4Width = 8268, kA4Height = 11693;

int Pixels(int thousandths, int dotsPerInch) {
    // Integer division truncates: A4's printable width at 300 dpi is (8268 - 500) x 300 / 1000 =
    // 2330 pixels.
    return thousandths * dotsPerInch / 1000;
}

PdfPageSurface* PrinterOf(HDC hdc) {
    // Only a device context on a PdfPageSurface is a printer; any other gives null.
    return dynamic_cast<PdfPageSurface*>(gdi::SurfaceOf(hdc));
}

// The next free job file of the folder: JOB0001.PDF, JOB0002.PDF, ...
std::filesystem::path NextJobFile(const std::filesystem::path& folder) {
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "JOB%04d.PDF", n);
        std::error_code ec;
        // An entry whose existence cannot be checked counts as free. Past 9999 the number simply
        // grows wider.
        if (!std::filesystem::exists(folder / name, ec)) return folder / name;
    }
}

}  // namespace

PrinterSettings CurrentPrinterSettings() {
    const Machine& machine = CurrentMachine();
    PrinterSettings s;
    if (const auto dpi = machine.settings.Get("Printer", "Resolution")) {
        const int value = std::atoi(dpi->c_str());
        // A value that does not parse, or one out of range, keeps 300 dots per inch.
        if (value >= 72 && value <= 1200) s.dotsPerInch = value;
    }
    const auto paper = machine.settings.Get("Printer", "Paper");
    // Any paper other than Letter, in any letter case, is A4.
    const bool letter = paper && codepage::AnsiUpper(*paper) == "LETTER";
    s.width = Pixels((letter ? kLetterWidth : kA4Width) - 2 * kSideMargin, s.dotsPerInch);
    s.height = Pixels((letter ? kLetterHeight : kA4Height) - 2 * kTopMargin, s.dotsPerInch);
    const std::filesystem::path base =
        machine.folder.empty() ? std::filesystem::current_path() : machine.folder;
    const auto folder = machine.settings.Get("Printer", "Folder");
    // An absolute Folder replaces the base, as std::filesystem's operator/ does.
    s.folder = folder && !folder->empty() ? base / *folder : base / "printed";
    return s;
}

}  // namespace platform

HDC CreateDC(const char* driver, const char* device, const char* port, const void*) {
    if (!driver || !*driver || !device || !*device || !port) return HDC{};
    if (codepage::AnsiUpper(driver) == "DISPLAY") return HDC{};
    const platform::PrinterSettings s = platform::CurrentPrinterSettings();
    TEXTMETRIC font{};
    // At 300 dpi the cell is 12 x 300 / 72 = 50 pixels high (ascent 40, descent 10) and 30 wide,
    // so a Letter area of 2400 x 3000 holds 80 columns by 60 lines.
    font.tmHeight = static_cast<std::int16_t>(platform::kFontPoints * s.dotsPerInch / 72);
    font.tmAscent = static_cast<std::int16_t>(font.tmHeight * 4 / 5);
    font.tmDescent = static_cast<std::int16_t>(font.tmHeight - font.tmAscent);
    font.tmAveCharWidth = static_cast<std::int16_t>(s.dotsPerInch / platform::kCharactersPerInch);
    font.tmMaxCharWidth = font.tmAveCharWidth;
    // At 300 dpi this gives 75 pixels at the sides and 150 at the top and bottom.
    const SIZE margin{s.dotsPerInch * platform::kSideMargin / 1000,
                      s.dotsPerInch * platform::kTopMargin / 1000};
    const HDC hdc = gdi::CreateDeviceDC(
        std::make_shared<platform::PdfPageSurface>(s.width, s.height, s.dotsPerInch, font, margin));
    if (IsNull(hdc)) return hdc;
    gdi::SetPrinterPage(hdc, SIZE{s.width, s.height}, s.dotsPerInch);
    gdi::SetDeviceFont(hdc, font);
    return hdc;
}

int Escape(HDC hdc, int escape, int count, const void* in, void*) {
    platform::PdfPageSurface* printer = platform::PrinterOf(hdc);
    if (!printer) return SP_ERROR;
    switch (escape) {
        case STARTDOC: {
            if (printer->InDocument()) return SP_ERROR;
            const platform::PrinterSettings s = platform::CurrentPrinterSettings();
            std::error_code ec;
            std::filesystem::create_directories(s.folder, ec);
            const char* title = static_cast<const char*>(in);
            // The title ends at its first NUL or after count bytes, whichever comes first; a null
            // title, or a count of zero or less, gives an empty one.
            const std::string text =
                title && count > 0
                    ? std::string(title, ::strnlen(title, static_cast<std::size_t>(count)))
                    : std::string();
            // A folder that cannot be made fails the escape before any file is begun.
            if (ec || !printer->BeginDocument(platform::NextJobFile(s.folder), text))
                return SP_ERROR;
            return 1;
        }
        case NEWFRAME:
            if (!printer->InDocument()) return SP_ERROR;
            // NEWFRAME ends the page as EndPage does; a page neither begun nor drawn on is not
            // emitted.
            printer->EndPage();
            return 1;
        case ENDDOC: {
            if (!printer->InDocument()) return SP_ERROR;
            const int pages = printer->EndDocument(true);
            // Title and file stay readable after EndDocument, as it releases only the cairo
            // objects.
            platform::CurrentFrontend().PrintJob(printer->Title(), printer->File().string(), pages);
            return 1;
        }
        case ABORTDOC:
            if (!printer->InDocument()) return SP_ERROR;
            // An abandoned job's file is removed, and the job is not reported.
            printer->EndDocument(false);
            return 1;
        default:
            return 0;  // not supported
    }
}

int StartPage(HDC hdc) {
    platform::PdfPageSurface* printer = platform::PrinterOf(hdc);
    if (!printer || !printer->InDocument()) return SP_ERROR;
    // Marks the page as begun, so it is emitted even when nothing is drawn on it.
    printer->BeginPage();
    return 1;
}

int EndPage(HDC hdc) {
    platform::PdfPageSurface* printer = platform::PrinterOf(hdc);
    if (!printer || !printer->InDocument()) return SP_ERROR;
    printer->EndPage();
    return 1;
}
