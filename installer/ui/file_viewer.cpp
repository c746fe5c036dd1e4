#include "installer/ui/file_viewer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "installer/engine/run_state.h"
#include "installer/resources/installer_messages.h"
#include "installer/resources/installer_resources.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/script_files.h"
#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/machine/stream.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace installer::ui {

FileViewDialog::FileViewDialog(TDialog* parent, const InstallSession& session, std::string fileName)
    : TDialog(parent, session.dialogTemplateNames.FileView),
      session_(session),
      fileName_(std::move(fileName)) {}

namespace {

// Characters of the list's font that one line of the list shows without scrolling (the font is
// of fixed pitch).
int VisibleColumns(HWND list) {
    RECT r;
    GetClientRect(list, &r);
    const HDC dc = GetDC(list);
    const auto font = HandleFromWord<HFONT>(static_cast<WORD>(SendMessage(list, WM_GETFONT, 0, 0)));
    const HFONT previous = IsNull(font) ? HFONT{} : SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    if (!IsNull(font)) SelectObject(dc, previous);
    ReleaseDC(list, dc);
    const int width = std::max<int>(1, metrics.tmAveCharWidth);
    // One pixel of room on each side of the text.
    return std::clamp((r.Width() - 2) / width, 1, kFileViewPieceMax);
}

// How much of the rest of a line the next item shows: all of it when it fits, else up to the last
// blank that fits (a word longer than the list's width is broken where the width ends).
std::size_t ItemLength(std::string_view rest, int columns) {
    const auto width = static_cast<std::size_t>(columns);
    if (rest.size() <= width) return rest.size();
    if (rest[width] == ' ') return width + 1;
    const std::size_t blank = rest.rfind(' ', width - 1);
    return blank != std::string_view::npos && blank > 0 ? blank + 1 : width;
}

// The viewer stands in the middle of the screen, all of it on the screen.
void CenterOnScreen(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - r.Width()) / 2);
    const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - r.Height()) / 2);
    MoveWindow(dialog, x, y, r.Width(), r.Height(), FALSE);
}

}  // namespace

void FileViewDialog::SetupWindow() {
    CenterOnScreen(HWindow);
    const MarkedFileName file = TakeConversionMark(fileName_);
    const RunState& run = session_.run;
    const std::string path =
        LocateScriptFile(file.name, run.CurrentDisk, run.InstallerDirectory, run.TargetDirectory);
    std::optional<dos::Stream> stream = dos::Stream::Open(path, "r");
    if (!stream) {
        resources::ShowFileMessage(session_, HWindow, kStrCannotOpen, path, 0, MB_OK);
        return;
    }
    const HWND list = GetDlgItem(HWindow, kFileViewList);
    // A line longer than the list shows goes on in the next item, so that all of it is seen
    // without scrolling sideways.
    const int columns = VisibleColumns(list);
    char piece[kFileViewPieceMax + 1];
    std::string line;
    bool atEnd = false;
    while (!atEnd && static_cast<int>(lines_.size()) < kFileViewLinesMax) {
        line.clear();
        for (bool ended = false; !ended;) {
            if (!stream->GetS(piece, sizeof piece)) {
                atEnd = true;
                break;
            }
            std::size_t length = std::strlen(piece);
            ended = length > 0 && piece[length - 1] == '\n';
            line.append(piece, ended ? length - 1 : length);
        }
        if (atEnd && line.empty()) break;
        if (file.convert)
            OemToAnsiBuff(line.data(), line.data(), static_cast<unsigned>(line.size()));
        // An empty line is an empty item.
        for (std::size_t at = 0, length = 0, items = 0; items == 0 || at < line.size();
             at += length, ++items) {
            if (static_cast<int>(lines_.size()) >= kFileViewLinesMax) break;
            length = ItemLength(std::string_view(line).substr(at), columns);
            const std::string_view text = std::string_view(line).substr(at, length);
            std::optional<platform::GlobalBuffer> item =
                platform::GlobalBuffer::Allocate(text.size() + 1);
            if (!item) {
                resources::ShowWarning(session_,
                                       IsNull(session_.mainWindow) ? HWindow : session_.mainWindow,
                                       kStrNotEnoughMemory);
                atEnd = true;
                break;
            }
            std::memcpy(item->Data(), text.data(), text.size());
            lines_.push_back(std::move(*item));
        }
    }
    stream->Close();
    for (const platform::GlobalBuffer& item : lines_)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.Data()));
}

void ShowMenuFile(MainDialog& dialog, int item) {
    if (item < 0 || item >= kMenuItemsMax) return;
    const InstallSession& session = dialog.Session();
    FileViewDialog viewer(&dialog, session,
                          session.Script().Menu1_FName[static_cast<std::size_t>(item)]);
    viewer.Execute();
}

}  // namespace installer::ui
