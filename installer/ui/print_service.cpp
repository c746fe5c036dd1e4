#include "installer/ui/print_service.h"

#include <cstring>
#include <optional>

#include "installer/resources/installer_messages.h"
#include "installer/resources/installer_resources.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/script_files.h"
#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/machine/printer.h"
#include "platform/machine/profile_api.h"
#include "platform/machine/stream.h"
#include "platform/user/dialog.h"
#include "platform/user/environment.h"
#include "platform/user/message_box.h"

namespace installer::ui {

namespace {

constexpr int kDeviceMax = 63;
constexpr char kFormFeed = 12;

// The next part of `value` from `at`, ended by one of `ends`; leading ends are skipped, as the
// C library's tokenizer does.
std::optional<std::string> NextPart(const std::string& value, std::size_t& at, const char* ends) {
    at = value.find_first_not_of(ends, at);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t end = value.find_first_of(ends, at);
    std::string part = value.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? value.size() : end + 1;
    return part;
}

// Reads the next piece of a line without its line break; false at the end of the file.
bool NextPiece(dos::Stream& stream, std::string& piece) {
    char buffer[kPrintPieceMax + 1];
    if (!stream.GetS(buffer, sizeof buffer)) return false;
    piece = buffer;
    if (!piece.empty() && piece.back() == '\n') piece.pop_back();
    return true;
}

// A device context released when the print ends, however it ends.
class PrinterContext {
  public:
    explicit PrinterContext(const PrinterDevice& d)
        : dc_(CreateDC(d.driver.c_str(), d.device.c_str(), d.port.c_str(), nullptr)) {}
    ~PrinterContext() {
        if (!IsNull(dc_)) DeleteDC(dc_);
    }
    PrinterContext(const PrinterContext&) = delete;
    PrinterContext& operator=(const PrinterContext&) = delete;
    HDC Get() const { return dc_; }

  private:
    HDC dc_;
};

// Lays the lines out on the pages: a page holds `linesPerPage` lines, counted from its top; a
// form feed ends the page that has lines on it, and the text after it begins the next page.
class PageLayout {
  public:
    PageLayout(HDC dc, int lineHeight, int linesPerPage)
        : dc_(dc), lineHeight_(lineHeight), linesPerPage_(linesPerPage) {}

    // Prints one piece of the file; false on a printing error.
    bool Piece(const std::string& piece, bool convert) {
        std::size_t from = 0;
        for (std::size_t feed; (feed = piece.find(kFormFeed, from)) != std::string::npos;
             from = feed + 1) {
            // Text in front of the form feed still belongs to the page it ends.
            if (feed > from && !Line(piece.substr(from, feed - from), convert)) return false;
            if (row_ > 0 && !NextPage()) return false;
        }
        return Line(piece.substr(from), convert);
    }

    // Ends the last page; false on a printing error.
    bool Finish() { return Escape(dc_, NEWFRAME, 0, nullptr, nullptr) >= 0; }

  private:
    // A line wider than the page goes on in the next printed line, so that none of it is lost.
    bool Line(std::string text, bool convert) {
        if (convert) OemToAnsiBuff(text.data(), text.data(), static_cast<unsigned>(text.size()));
        const int pageWidth = GetDeviceCaps(dc_, HORZRES);
        std::size_t from = 0;
        do {
            const std::size_t count = FittingPart(text, from, pageWidth);
            if (row_ == linesPerPage_ && !NextPage()) return false;
            TextOut(dc_, 0, lineHeight_ * row_, text.c_str() + from, static_cast<int>(count));
            ++row_;
            from += count;
        } while (from < text.size());
        return true;
    }

    // How many characters of `text` from `from` the page's width holds: up to a blank where the
    // rest is too wide (a word longer than the width is broken), at least one.
    std::size_t FittingPart(const std::string& text, std::size_t from, int pageWidth) const {
        const std::size_t rest = text.size() - from;
        const auto width = [&](std::size_t n) {
            return static_cast<int>(
                LOWORD(GetTextExtent(dc_, text.c_str() + from, static_cast<int>(n))));
        };
        if (pageWidth <= 0 || width(rest) <= pageWidth) return rest;
        std::size_t fits = 1;
        while (fits < rest && width(fits + 1) <= pageWidth) ++fits;
        // A blank just after the part is where the line breaks anyway (it goes with the part).
        if (text[from + fits] == ' ') return fits + 1;
        const std::size_t blank = text.rfind(' ', from + fits - 1);
        if (blank != std::string::npos && blank > from) return blank + 1 - from;
        return fits;
    }

    bool NextPage() {
        if (Escape(dc_, NEWFRAME, 0, nullptr, nullptr) < 0) return false;
        StartPage(dc_);
        row_ = 0;
        return true;
    }

    HDC dc_;
    int lineHeight_;
    int linesPerPage_;
    int row_ = 0;
};

// The pages of the document; false on a printing error (EndPage and ENDDOC are then not called).
bool PrintPages(HDC dc, dos::Stream& stream, bool convert, const std::string& title) {
    TEXTMETRIC tm{};
    if (!GetTextMetrics(dc, &tm)) return false;
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    const int linesPerPage = lineHeight > 0 ? GetDeviceCaps(dc, VERTRES) / lineHeight : 0;
    // A printer on which no line fits cannot print the file.
    if (linesPerPage <= 0) return false;
    if (Escape(dc, STARTDOC, static_cast<int>(title.size()), title.c_str(), nullptr) <= 0)
        return false;
    StartPage(dc);
    PageLayout layout(dc, lineHeight, linesPerPage);
    for (std::string piece; NextPiece(stream, piece);)
        if (!layout.Piece(piece, convert)) return false;
    if (!layout.Finish()) return false;
    EndPage(dc);
    Escape(dc, ENDDOC, 0, nullptr, nullptr);
    return true;
}

}  // namespace

bool ParsePrinterDevice(const std::string& value, PrinterDevice& out) {
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos || comma == 0) return false;
    out.device = value.substr(0, comma);
    std::size_t at = comma + 1;
    const std::optional<std::string> driver = NextPart(value, at, ", ");
    const std::optional<std::string> port = NextPart(value, at, ", ");
    if (!driver || !port) return false;
    out.driver = *driver;
    out.port = *port;
    return true;
}

int PrintTextFile(const InstallSession& session, HWND owner, const std::string& path,
                  bool convert) {
    std::optional<dos::Stream> stream = dos::Stream::Open(path, "r");
    if (!stream) {
        resources::ShowFileMessage(session, owner, kStrCannotOpenForPrint, path, MB_ICONEXCLAMATION,
                                   MB_ICONEXCLAMATION | MB_OK);
        EndProgram();
    }
    char value[kDeviceMax + 1] = {};
    GetProfileString("windows", "device", "", value, sizeof value);
    PrinterDevice device;
    if (!ParsePrinterDevice(value, device)) return 1;

    const std::string title = session.Script().FensterTitel + " - " + path;
    bool printed = false;
    {
        const PrinterContext printer(device);
        printed = !IsNull(printer.Get()) && PrintPages(printer.Get(), *stream, convert, title);
    }
    stream->Close();
    if (printed) return 0;
    resources::ShowFileMessage(session, owner, kStrPrintFailed, path, 0, MB_OK);
    return 1;
}

void PrintMenuFile(MainDialog& dialog, int item) {
    if (item < 0 || item >= kMenuItemsMax) return;
    const InstallSession& session = dialog.Session();
    const SetupScriptRecord& script = session.Script();
    const MarkedFileName file =
        TakeConversionMark(script.Menu2_FName[static_cast<std::size_t>(item)]);
    MessageBeep(MB_ICONQUESTION);
    const std::string question = resources::LoadInstallerString(session, kStrPrintQuestion);
    if (MessageBox(dialog.HWindow, question.c_str(), script.MessageBoxTitel.c_str(),
                   MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    const RunState& run = session.run;
    const std::string path =
        LocateScriptFile(file.name, run.CurrentDisk, run.InstallerDirectory, run.TargetDirectory);
    PrintTextFile(session, dialog.HWindow, path, file.convert);
}

}  // namespace installer::ui
