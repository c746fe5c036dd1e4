#include "installer/sysconfig/review_dialog.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "installer/resources/installer_messages.h"
#include "installer/resources/installer_resources.h"
#include "installer/script/script_values.h"
#include "installer/state/dialog_state.h"
#include "installer/state/ids.h"
#include "installer/sysconfig/change_list.h"
#include "installer/sysconfig/change_script.h"
#include "installer/sysconfig/change_state.h"
#include "installer/sysconfig/review_files.h"
#include "installer/sysconfig/review_text.h"
#include "platform/base/codepage.h"
#include "platform/machine/profile_api.h"
#include "platform/machine/windows_info.h"
#include "platform/user/dialog.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

namespace installer::sysconfig {

namespace {

constexpr int kCaptionMax = 79;
constexpr int kExplanationMax = 254;

// The review of one file while its dialog is up: it lives on the stack of RunFileReview.
struct FileReview {
    explicit FileReview(ChangeState& step) : state(&step) {}
    ChangeState* state = nullptr;
    std::string path;
    std::string backupPath;
    bool isDosFile = false;
    long fileLength = 0;
    std::optional<platform::GlobalBuffer> unchangedText;
    std::optional<platform::GlobalBuffer> workingText;
    bool failed = false;
    bool madeWritable = false;
    // Only a backup copy this review made is ever deleted: a file of that name from before is
    // not ours to remove when the review fails before writing its own.
    bool backupMade = false;
    bool scrollEcho = false;
    WORD lastTopLine = 0;
    char zeroStandIn = '\0';  // how the boxes show the texts' zero bytes
};

std::string WindowsDirectory() {
    char buffer[144] = {};
    GetWindowsDirectory(buffer, sizeof buffer);
    return buffer;
}

void ShowPathMessage(const FileReview& r, HWND dialog, UINT id, const std::string& path) {
    resources::ShowFileMessage(r.state->session, dialog, id, path, 0, MB_OK);
}

// The message of a whole-file read that did not succeed.
void ShowReadFailure(const FileReview& r, HWND dialog, const std::string& path, ReadStatus status) {
    if (status == ReadStatus::kCannotOpen) ShowPathMessage(r, dialog, kStrCannotOpen, path);
    if (status == ReadStatus::kShortRead) ShowPathMessage(r, dialog, kStrCannotRead, path);
    if (status == ReadStatus::kNoMemory)
        resources::ShowWarning(r.state->session, dialog, kStrNotEnoughMemory);
}

// An INI file changed on disk gets its bytes as read back (the backup copy may be an older
// original kept from an earlier run, so the file is never put back from it).
void PutBack(const FileReview& r) {
    if (r.isDosFile || !r.unchangedText) return;
    WriteWholeFile(r.path, r.unchangedText->Data(), static_cast<std::size_t>(r.fileLength));
}

// Skip, and the end of every failed review: an INI file is put back to its bytes as read
// unless the review failed, the backup copy is removed, a file that was read-only becomes so
// again unless the review failed.
void Skip(HWND dialog, FileReview& r) {
    if (!r.failed) PutBack(r);
    if (r.backupMade) RemoveFile(r.backupPath);
    r.unchangedText.reset();
    r.workingText.reset();
    if (r.madeWritable && !r.failed) SetReadOnly(r.path, true);
    EndDialog(dialog, IDCANCEL);
    installer::UnbindDialogState(dialog);
}

void Fail(HWND dialog, FileReview& r) {
    r.failed = true;
    r.state->anyReviewFailed = true;
    Skip(dialog, r);
}

void Accept(HWND dialog, FileReview& r) {
    // The upper box gives back at most kReviewTextMax characters: a longer text is never
    // written cut; the file stays as it was.
    if (SendDlgItemMessage(dialog, kReviewChangedBox, WM_GETTEXTLENGTH, 0, 0) > kReviewTextMax) {
        ShowPathMessage(r, dialog, kStrCannotWrite, r.path);
        PutBack(r);
        Fail(dialog, r);
        return;
    }
    r.workingText.reset();
    r.workingText = platform::GlobalBuffer::Allocate(kReviewTextMax + 1);
    if (!r.workingText) {
        resources::ShowWarning(r.state->session, dialog, kStrNotEnoughMemory);
        PutBack(r);
        Fail(dialog, r);
        return;
    }
    const int length =
        GetDlgItemText(dialog, kReviewChangedBox, r.workingText->Data(), kReviewTextMax + 1);
    RestoreZeros(r.workingText->Data(), static_cast<std::size_t>(length), r.zeroStandIn);
    if (r.isDosFile)
        AnsiToOemBuff(r.workingText->Data(), r.workingText->Data(), static_cast<unsigned>(length));
    // The text is written beside the file and takes its place only when complete: a full disk
    // or a killed installer leaves the old file whole.
    if (!WriteWholeFile(r.path, r.workingText->Data(), static_cast<std::size_t>(length))) {
        ShowPathMessage(r, dialog, kStrCannotWrite, r.path);
        PutBack(r);
        Fail(dialog, r);
        return;
    }
    r.unchangedText.reset();
    r.workingText.reset();
    r.state->anyFileWritten = true;
    EndDialog(dialog, IDOK);
    installer::UnbindDialogState(dialog);
}

// Puts the caption's and the explanation's %s to the file's name.
void NameTheFile(HWND dialog, const std::string& fileName) {
    char caption[kCaptionMax + 1] = {};
    GetWindowText(dialog, caption, sizeof caption);
    SetWindowText(dialog, resources::FillPlaceholder(caption, fileName).c_str());
    char text[kExplanationMax + 1] = {};
    GetDlgItemText(dialog, kReviewExplanation, text, sizeof text);
    SetDlgItemText(dialog, kReviewExplanation, resources::FillPlaceholder(text, fileName).c_str());
}

void Open(HWND dialog, FileReview& r) {
    const ChangeState& state = *r.state;
    NameTheFile(dialog, state.currentFile);

    r.isDosFile = IsDosFile(state.currentFile);
    r.path = ReviewedFilePath(state.currentFile, WindowsDirectory(), state.targetDirectory);
    if (IsReadOnlyFile(r.path) && SetReadOnly(r.path, false)) r.madeWritable = true;

    const std::vector<std::string> lines = ChangeLinesOf(state.scriptPath, state.currentFile);
    // The DOS file's added lines take their room, each with the line break in front of it; the
    // working text always has room for all of them.
    std::size_t added = 0;
    if (r.isDosFile)
        for (const std::string& line : lines)
            if (!line.empty()) added += 2 + line.size();

    WholeFile original = ReadWholeFile(r.path);
    if (original.status != ReadStatus::kRead) {
        ShowReadFailure(r, dialog, r.path, original.status);
        return Fail(dialog, r);
    }
    r.fileLength = static_cast<long>(original.length);
    r.unchangedText = std::move(original.text);
    r.workingText = platform::GlobalBuffer::Allocate(original.length + added + 1);
    if (!r.workingText) {
        resources::ShowWarning(r.state->session, dialog, kStrNotEnoughMemory);
        return Fail(dialog, r);
    }

    r.backupPath = BackupPath(r.path, state.backupExtension);
    switch (WriteBackup(r.path, r.backupPath, r.unchangedText->Data(), original.length)) {
        case BackupStatus::kCannotCreate:
            ShowPathMessage(r, dialog, kStrCannotOpen, r.backupPath);
            return Fail(dialog, r);
        case BackupStatus::kShortWrite:
            ShowPathMessage(r, dialog, kStrCannotWrite, r.backupPath);
            return Fail(dialog, r);
        case BackupStatus::kWritten:
            r.backupMade = true;
            break;
        case BackupStatus::kKept:  // an earlier backup copy keeps the oldest original
            break;
    }

    if (r.isDosFile)
        OemToAnsiBuff(r.unchangedText->Data(), r.unchangedText->Data(),
                      static_cast<unsigned>(original.length));
    // The texts are taken with their length: a zero byte in the file ends neither of them.
    const std::string_view unchanged(r.unchangedText->Data(), original.length);

    std::string working(unchanged);
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (r.isDosFile) {
            working += "\r\n";
            working += line;
        } else if (const std::optional<IniChange> change = SplitIniChange(line)) {
            // A line without section or key names no entry: the profile call refuses it, and
            // nothing is written. Any other refusal is a write that failed.
            if (change->section.empty() || change->key.empty()) continue;
            if (!WritePrivateProfileString(change->section.c_str(), change->key.c_str(),
                                           change->value.c_str(), r.path.c_str())) {
                ShowPathMessage(r, dialog, kStrCannotWrite, r.path);
                PutBack(r);
                return Fail(dialog, r);
            }
        }
    }

    if (r.isDosFile) {
        std::memcpy(r.workingText->Data(), working.data(), working.size());
    } else {
        r.workingText.reset();
        WholeFile changed = ReadWholeFile(r.path);
        if (changed.status != ReadStatus::kRead) {
            ShowReadFailure(r, dialog, r.path, changed.status);
            // No memory is no failure of the review: the file is put back as by Skip. The
            // changes are still not made, which the step reports.
            r.state->anyReviewFailed = true;
            return changed.status == ReadStatus::kNoMemory ? Skip(dialog, r) : Fail(dialog, r);
        }
        r.workingText = std::move(changed.text);
        working.assign(r.workingText->Data(), changed.length);
    }

    const std::optional<char> standIn = ZeroStandIn({unchanged, working});
    if (!standIn) {
        // A text that uses every stand-in could not come back whole: the file stays as it was.
        ShowPathMessage(r, dialog, kStrCannotRead, r.path);
        PutBack(r);
        return Fail(dialog, r);
    }
    r.zeroStandIn = *standIn;
    SetDlgItemText(dialog, kReviewUnchangedBox, ShownWithStandIn(unchanged, *standIn).c_str());
    SetDlgItemText(dialog, kReviewChangedBox, ShownWithStandIn(working, *standIn).c_str());

    r.scrollEcho = false;
    r.lastTopLine = 0;
    if (state.mode == IniChangeMode::WithoutDialogs) Accept(dialog, r);
}

// Boxes 101 and 102 scroll together; the scroll of the other box reports back once, and that
// echo is swallowed.
void FollowScroll(HWND dialog, FileReview& r, int box) {
    const auto top =
        static_cast<WORD>(SendDlgItemMessage(dialog, box, EM_GETFIRSTVISIBLELINE, 0, 0));
    if (r.scrollEcho) {
        r.scrollEcho = false;
        return;
    }
    r.scrollEcho = true;
    const int other = box == kReviewChangedBox ? kReviewUnchangedBox : kReviewChangedBox;
    const int lines = static_cast<int>(top) - static_cast<int>(r.lastTopLine);
    SendDlgItemMessage(dialog, other, EM_LINESCROLL, 0,
                       MAKELPARAM(static_cast<WORD>(static_cast<short>(lines)), 0));
    r.lastTopLine = top;
}

}  // namespace

void RunFileReview(HWND owner, ChangeState& state) {
    FileReview review(state);
    DialogBoxParam(state.session.instance, state.session.dialogTemplateNames.MakeIniChange.c_str(),
                   owner, DLGMKINICHGPROC, installer::DialogStateParam(review));
}

}  // namespace installer::sysconfig

BOOL DLGMKINICHGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace installer::sysconfig;
    switch (message) {
        case WM_INITDIALOG:
            Open(dialog, *installer::BindDialogState<FileReview>(dialog, lParam));
            return TRUE;
        case WM_COMMAND: {
            FileReview* r = installer::DialogState<FileReview>(dialog);
            if (!r) return FALSE;
            if (wParam == IDOK) {
                Accept(dialog, *r);
                return TRUE;
            }
            if (wParam == IDCANCEL) {
                Skip(dialog, *r);
                return TRUE;
            }
            if ((wParam == installer::kReviewChangedBox ||
                 wParam == installer::kReviewUnchangedBox) &&
                HIWORD(static_cast<DWORD>(lParam)) == EN_VSCROLL) {
                FollowScroll(dialog, *r, static_cast<int>(wParam));
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}
