#include "installer/ui/file_viewer.h"

#include <cstring>
#include <optional>

#include "installer/engine/run_state.h"
#include "installer/resources/installer_messages.h"
#include "installer/resources/installer_resources.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/script_files.h"
#include "platform/base/codepage.h"
#include "platform/machine/stream.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace installer::ui {

FileViewDialog::FileViewDialog(TDialog* parent, const InstallSession& session, std::string fileName)
    : TDialog(parent, session.dialogTemplateNames.FileView),
      session_(session),
      fileName_(std::move(fileName)) {}

void FileViewDialog::SetupWindow() {
    const MarkedFileName file = TakeConversionMark(fileName_);
    const RunState& run = session_.run;
    const std::string path =
        LocateScriptFile(file.name, run.CurrentDisk, run.InstallerDirectory, run.TargetDirectory);
    std::optional<dos::Stream> stream = dos::Stream::Open(path, "r");
    if (!stream) {
        resources::ShowFileMessage(session_, HWindow, kStrCannotOpen, path, 0, MB_OK);
        return;
    }
    char piece[kFileViewPieceMax + 1];
    while (static_cast<int>(lines_.size()) < kFileViewLinesMax &&
           stream->GetS(piece, sizeof piece)) {
        std::size_t length = std::strlen(piece);
        if (length > 0 && piece[length - 1] == '\n') piece[--length] = '\0';
        if (file.convert) OemToAnsiBuff(piece, piece, static_cast<unsigned>(length));
        std::optional<platform::GlobalBuffer> line = platform::GlobalBuffer::Allocate(length + 1);
        if (!line) {
            resources::ShowWarning(session_,
                                   IsNull(session_.mainWindow) ? HWindow : session_.mainWindow,
                                   kStrNotEnoughMemory);
            break;
        }
        std::memcpy(line->Data(), piece, length);
        lines_.push_back(std::move(*line));
    }
    stream->Close();
    for (const platform::GlobalBuffer& line : lines_)
        SendDlgItemMessage(HWindow, kFileViewList, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(line.Data()));
    SendDlgItemMessage(HWindow, kFileViewList, LB_SETHORIZONTALEXTENT, 2000, 0);
}

void ShowMenuFile(MainDialog& dialog, int item) {
    if (item < 0 || item >= kMenuItemsMax) return;
    const InstallSession& session = dialog.Session();
    FileViewDialog viewer(&dialog, session,
                          session.Script().Menu1_FName[static_cast<std::size_t>(item)]);
    viewer.Execute();
}

}  // namespace installer::ui
