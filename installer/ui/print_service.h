// Printing from the print menu: the question, then the text file on the default printer of
// WIN.INI ([windows] device=), one page after the other, a form feed beginning a new page.
#pragma once

#include <string>

#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::ui {

class MainDialog;

// Lines are read in pieces of at most this many characters.
inline constexpr int kPrintPieceMax = 159;

// The parts of WIN.INI's device= value ("name,driver,port"); false when one is missing.
struct PrinterDevice {
    std::string device, driver, port;
};
bool ParsePrinterDevice(const std::string& value, PrinterDevice& out);

// Prints the text file `path` (converted from OEM to ANSI when `convert`). 0 when it was printed,
// 1 when there is no printer or printing failed (kStrPrintFailed). A file that cannot be opened
// ends the installer after kStrCannotOpenForPrint.
int PrintTextFile(const InstallSession& session, HWND owner, const std::string& path, bool convert);

// The print menu's item `item` (from 0).
void PrintMenuFile(MainDialog& dialog, int item);

}  // namespace installer::ui
