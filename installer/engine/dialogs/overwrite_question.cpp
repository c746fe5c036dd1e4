/*
 * Asks before a file is replaced, whether it comes from a disk copy or an archive member, through
 * a modal dialog whose state is a Question on AskOverwrite's stack. AskOverwrite clears
 * StopRequested, binds the Question to the dialog and returns the answer the procedure stored in
 * it. AskOverwriteDuringRun wraps it, turning the copy lamp off and letting the main dialog
 * repaint first. The procedure fills both sides' paths and size, date and time texts at init, and
 * maps each button to an answer and, for two of them, to the session's overwriteAll or
 * StopRequested.
 */
#include "installer/engine/dialogs/overwrite_question.h"

#include "installer/engine/display_paths.h"
#include "installer/engine/run_messages.h"
#include "installer/engine/run_state.h"
#include "installer/state/dialog_state.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/machine/find.h"
#include "platform/user/dialog.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace installer::engine::dialogs {

namespace {

constexpr std::size_t kQuestionPathMax = 159;

// One question while its dialog is up: it lives on the stack of AskOverwrite.
struct Question {
    InstallSession& session;
    std::string existingPath;
    std::string newPath;
    OverwriteSubject subject = OverwriteSubject::DiskFile;
    MemberFacts member;
    OverwriteAnswer answer = OverwriteAnswer::Keep;
};

// The description of a file as the directory search finds it (nothing found: an empty record).
std::string DescribeFile(const std::string& path) {
    dos::FindRecord found;
    dos::FindFirst(path, found, 0);
    return FileDescription(static_cast<std::int32_t>(found.size), found.wr_time, found.wr_date);
}

void Close(HWND dialog, Question& q, OverwriteAnswer answer) {
    q.answer = answer;
    // The dialog's own result (1 for Replace, 0 otherwise) is not read by AskOverwrite, which
    // takes q.answer instead.
    EndDialog(dialog, answer == OverwriteAnswer::Replace ? 1 : 0);
}

}  // namespace

OverwriteAnswer AskOverwrite(InstallSession& session, const std::string& existingPath,
                             const std::string& newPath, HWND owner, OverwriteSubject subject,
                             MemberFacts member) {
    // Cleared first, so StopRequested afterwards reflects only this dialog's Cancel.
    session.flags.StopRequested = FALSE;
    const DLGPROC proc = MakeProcInstance(&DLGOVERWRITEPROC, session.instance);
    // Without a procedure instance no dialog is shown and the file is kept.
    if (!proc) return OverwriteAnswer::Keep;
    // Paths are cut to kQuestionPathMax characters; the answer starts as Keep, so a dialog that
    // ends without a button keeps the file.
    Question q{session,
               existingPath.substr(0, kQuestionPathMax),
               newPath.substr(0, kQuestionPathMax),
               subject,
               member,
               OverwriteAnswer::Keep};
    DialogBoxParam(session.instance, session.dialogTemplateNames.Overwrite.c_str(), owner, proc,
                   DialogStateParam(q));
    FreeProcInstance(proc);
    return q.answer;
}

OverwriteAnswer AskOverwriteDuringRun(InstallSession& session, HWND mainDialog,
                                      const std::string& existingPath, const std::string& newPath,
                                      OverwriteSubject subject, MemberFacts member) {
    BOOL& running = session.flags.InstallRunning;
    // Saved and restored rather than set, so a question asked while InstallRunning was already off
    // leaves it off.
    const BOOL wasRunning = running;
    running = FALSE;
    InvalidateRect(mainDialog, nullptr, FALSE);
    // Lets the main dialog repaint with the lamp off before the modal dialog covers it.
    PumpPendingMessages();
    const OverwriteAnswer answer =
        AskOverwrite(session, existingPath, newPath, mainDialog, subject, member);
    running = wasRunning;
    return answer;
}

BOOL DLGOVERWRITEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const Question& q = *BindDialogState<Question>(dialog, lParam);
        SetDlgItemText(dialog, kOverwriteExistingFacts, DescribeFile(q.existingPath).c_str());
        SetDlgItemText(dialog, kOverwriteExistingPath,
                       ShortenPath(q.existingPath, kDisplayPathWidth).c_str());
        // An archive member is not on disk yet, so its facts come from the archive header passed
        // in `member`; a disk file is looked up by its path.
        const std::string newDescription =
            q.subject == OverwriteSubject::ArchiveMember
                ? FileDescription(static_cast<std::int32_t>(q.member.size), q.member.time,
                                  q.member.date)
                : DescribeFile(q.newPath);
        SetDlgItemText(dialog, kOverwriteNewFacts, newDescription.c_str());
        SetDlgItemText(dialog, kOverwriteNewPath,
                       ShortenPath(q.newPath, kDisplayPathWidth).c_str());
        SetFocus(dialog);
        // Returning FALSE after setting the focus tells the dialog manager not to move the focus
        // to a control of its own choice.
        return FALSE;
    }
    Question* q = DialogState<Question>(dialog);
    if (message != WM_COMMAND || !q) return FALSE;
    switch (wParam) {
        case IDOK:
            Close(dialog, *q, OverwriteAnswer::Replace);
            break;
        case kOverwriteAllButton:
            q->session.overwriteAll = true;
            Close(dialog, *q, OverwriteAnswer::Replace);
            break;
        case kOverwriteNoButton:
            Close(dialog, *q, OverwriteAnswer::Keep);
            break;
        case IDCANCEL:
            q->session.flags.StopRequested = TRUE;
            Close(dialog, *q, OverwriteAnswer::Keep);
            break;
        default:
            break;
    }
    // Commands of other controls are ignored but still reported as handled.
    return TRUE;
}

}  // namespace installer::engine::dialogs
