/*
 * Carries the engine's run-view calls to the main dialog. Each method reaches controls through the
 * dialog's window handle and control ids, and reaches the run's shared state through
 * dialog_.Session(). Lamps are not drawn here: their rectangles are only invalidated, so the
 * dialog's own painting redraws them.
 */
#include "installer/ui/main_dialog_view.h"

#include "installer/engine/dialogs/disk_prompt.h"
#include "installer/engine/dialogs/overwrite_question.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"
#include "installer/state/program.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/presentation/presentation.h"
#include "percentbar/percentbar.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace installer::ui {

namespace {

// The field's buffer: the longest target directory and its terminating zero.
constexpr int kTypedTargetBuffer = kTargetDirectoryMax + 1;

}  // namespace

std::string MainDialogView::TypedTargetDirectory() const {
    // Zero-filled so that a failed read gives an empty string; longer text is cut to fit the
    // buffer with its terminating zero.
    char typed[kTypedTargetBuffer] = {};
    GetDlgItemText(dialog_.HWindow, kTargetDirectoryControl, typed, kTypedTargetBuffer);
    return typed;
}

void MainDialogView::ShowCurrentFile(const std::string& path) {
    // An empty path clears the field; any other path is shortened to the display width before it
    // is shown.
    const std::string shown =
        path.empty() ? std::string() : engine::ShortenPath(path, engine::kDisplayPathWidth);
    SetDlgItemText(dialog_.HWindow, kCurrentFileControl, shown.c_str());
}

void MainDialogView::SetFileBar(unsigned percent) {
    SendDlgItemMessage(dialog_.HWindow, kCurrentFileBar, PBM_SETPERCENT, percent, 0);
}

void MainDialogView::SetTotalBar(unsigned percent) {
    SendDlgItemMessage(dialog_.HWindow, kTotalBar, PBM_SETPERCENT, percent, 0);
}

void MainDialogView::EnableStart(bool enabled) {
    // Ok and Options are switched together, so the run never leaves one usable while the other is
    // disabled.
    EnableWindow(GetDlgItem(dialog_.HWindow, IDOK), enabled);
    EnableWindow(GetDlgItem(dialog_.HWindow, kOptionsButton), enabled);
}

void MainDialogView::KeepAlive() {
    engine::PumpPendingMessages();
}

void MainDialogView::ActivityChanged() {
    // FALSE keeps the background from being erased, and only the two lamp rectangles are repainted
    // rather than the whole dialog.
    InvalidateRect(dialog_.HWindow, &dialog_.Session().copyLampRect, FALSE);
    InvalidateRect(dialog_.HWindow, &dialog_.Session().decompressLampRect, FALSE);
}

// Decompression progress touches only its own lamp.
void MainDialogView::DecompressionAdvanced() {
    InvalidateRect(dialog_.HWindow, &dialog_.Session().decompressLampRect, FALSE);
}

engine::DiskPromptAnswer MainDialogView::PromptForDisk(unsigned disk, char driveLetter) {
    return engine::dialogs::PromptForDisk(dialog_.Session(), dialog_.HWindow, disk, driveLetter);
}

engine::OverwriteAnswer MainDialogView::AskOverwrite(const std::string& existingPath,
                                                     const std::string& newPath,
                                                     engine::OverwriteSubject subject,
                                                     const engine::MemberFacts& member) {
    return engine::dialogs::AskOverwriteDuringRun(dialog_.Session(), dialog_.HWindow, existingPath,
                                                  newPath, subject, member);
}

int MainDialogView::ShowMessage(const std::string& text, const std::string& caption, UINT type) {
    return MessageBox(dialog_.HWindow, text.c_str(), caption.c_str(), type);
}

void MainDialogView::PlayIntroVideo() {
    InstallSession& session = dialog_.Session();
    // The video is opened from the installer's directory into the session's state before it plays
    // in the dialog.
    presentation::OpenVideo(session, dialog_.HWindow, session.run.InstallerDirectory.c_str());
    presentation::PlayVideo(session.video, dialog_.HWindow, TRUE);
}

void MainDialogView::ResetForNewRun() {
    // Clears the blink phase and the DDE server value left by an earlier run.
    dialog_.BlinkPhase = FALSE;
    dialog_.DdeServer = 0;
}

void MainDialogView::CloseAfterRun() {
    dialog_.CloseWindow(IDOK);
}

}  // namespace installer::ui
