// The machine's printer: every printer driver named in WIN.INI's device= line is our PDF driver,
// which writes each print job as a PDF file, one page per printed page, into the machine's print
// folder. Its settings are the section [Printer] of machine.ini:
//
//   [Printer]
//   Paper=A4            ; or Letter (A4 when not given)
//   Resolution=300      ; dots per inch (300 when not given; 72 to 1200)
//   Folder=printed      ; host folder of the PDF files, relative to the machine folder
//                       ; (default: "printed" in the machine folder, or in the current folder
//                       ; for a machine given on the command line); made when the first job ends
//
// The printable area leaves half an inch at the top and bottom and a quarter inch at the sides;
// text is set in a Courier-like font of 12 points (10 characters an inch), so a Letter page holds
// 60 lines of 80 characters.
#pragma once

#include <filesystem>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

// Printer escapes.
inline constexpr int NEWFRAME = 1;
inline constexpr int ABORTDOC = 2;
inline constexpr int STARTDOC = 10;
inline constexpr int ENDDOC = 11;
// What a failing escape returns.
inline constexpr int SP_ERROR = -1;

// A device context for the printer `device` of the driver `driver` on `port`. Null for the
// driver "DISPLAY" and for a missing name. `initData` is ignored.
HDC CreateDC(const char* driver, const char* device, const char* port, const void* initData);
// STARTDOC (in: the document's title, `count` bytes), NEWFRAME, ENDDOC and ABORTDOC on a printer
// device context: positive on success, SP_ERROR otherwise (an escape out of turn, a print folder
// or file that cannot be made).
int Escape(HDC hdc, int escape, int count, const void* in, void* out);
// The page bracket of Windows 3.1: StartPage begins a page (when none is begun), EndPage ends
// it. Positive on success, SP_ERROR outside a document.
int StartPage(HDC hdc);
int EndPage(HDC hdc);

namespace platform {

struct PrinterSettings {
    int width = 0;  // printable area in device pixels
    int height = 0;
    int dotsPerInch = 300;
    std::filesystem::path folder;
};

// The current machine's printer settings.
PrinterSettings CurrentPrinterSettings();

}  // namespace platform
