/*
 * Asks, in a modal dialog, whether a file already in place is replaced by a new one. AskOverwrite
 * stores the question in one static record, shows the dialog, and returns the answer that the
 * dialog procedure wrote back into that record. AskOverwriteDuringRun wraps it so the run's busy
 * state is paused while the dialog is up. At init the procedure fills the four fields from the
 * record, and it maps each button to an answer; Cancel also raises StopRequested.
 */
#include "installer/engine/overwrite_question.h"

#include "installer/engine/display_paths.h"
#include "installer/engine/run_messages.h"
#include "installer/engine/run_state.h"
#include "installer/state/ids.h"
#include "installer/state/program.h"
#include "platform/machine/find.h"
#include "platform/user/dialog.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace installer {

namespace {

// Both paths are cut to this many characters before the dialog sees them.
constexpr std::size_t kQuestionPathMax = 159;

struct Question {
    std::string existingPath;
    std::string newPath;
    int mode = 0;
    MemberFacts member;
    WORD answer = 0;
};

// The single question shared by AskOverwrite and DLGOVERWRITEPROC. DialogBox passes the procedure
// no parameter, so the procedure reads the question from this record and answers through it.
Question& Current() {
    static Question question;
    return question;
}

// The description of a file as the directory search finds it (nothing found: an empty record).
std::string DescribeFile(const std::string& path) {
    dos::FindRecord found;
    dos::FindFirst(path, found, 0);
    return FileDescription(static_cast<std::int32_t>(found.size), found.wr_time, found.wr_date);
}

// The answer is stored before EndDialog because AskOverwrite returns Current().answer, not the
// result of DialogBox.
void Close(HWND dialog, WORD answer) {
    Current().answer = answer;
    EndDialog(dialog, answer);
}

}  // namespace

int AskOverwrite(const std::string& existingPath, const std::string& newPath, HWND owner, int mode,
                 MemberFacts member) {
    Question& q = Current();
    q.mode = mode;
    // Reset here, so a dialog closed without one of the four buttons answers 0 and keeps the
    // existing file.
    q.answer = 0;
    q.member = member;
    // Cleared for each question; inside this dialog only Cancel sets it again.
    StopRequested = FALSE;
    const DLGPROC proc = MakeProcInstance(&DLGOVERWRITEPROC, hInstance);
    // Without a procedure instance no dialog is shown, and the answer is 0 (keep).
    if (!proc) return 0;
    q.existingPath = existingPath.substr(0, kQuestionPathMax);
    q.newPath = newPath.substr(0, kQuestionPathMax);
    DialogBox(hInstance, DialogTemplateNames.Overwrite.c_str(), owner, proc);
    FreeProcInstance(proc);
    return q.answer;
}

int AskOverwriteDuringRun(HWND mainDialog, const std::string& existingPath,
                          const std::string& newPath, int mode, MemberFacts member) {
    // The earlier value is restored afterwards, not TRUE, so a call made while the run was not
    // marked running leaves it unmarked.
    const BOOL running = InstallRunning;
    InstallRunning = FALSE;
    InvalidateRect(mainDialog, nullptr, FALSE);
    // The main dialog's repaint is processed now, before the modal loop starts.
    PumpPendingMessages();
    const int answer = AskOverwrite(existingPath, newPath, mainDialog, mode, member);
    InstallRunning = running;
    return answer;
}

BOOL DLGOVERWRITEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    Question& q = Current();
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, kOverwriteExistingFacts, DescribeFile(q.existingPath).c_str());
        SetDlgItemText(dialog, kOverwriteExistingPath,
                       ShortenPath(q.existingPath, kDisplayPathWidth).c_str());
        // In mode 1 the new file is an archive member that is not on disk yet, so its size, time
        // and date come from the caller's MemberFacts. Any other mode searches for newPath on the
        // disk.
        const std::string newDescription =
            q.mode == 1 ? FileDescription(static_cast<std::int32_t>(q.member.size), q.member.time,
                                          q.member.date)
                        : DescribeFile(q.newPath);
        SetDlgItemText(dialog, kOverwriteNewFacts, newDescription.c_str());
        SetDlgItemText(dialog, kOverwriteNewPath,
                       ShortenPath(q.newPath, kDisplayPathWidth).c_str());
        SetFocus(dialog);
        // FALSE tells the dialog manager that focus has already been set here.
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (wParam) {
        case IDOK:
            Close(dialog, 1);
            break;
        case kOverwriteAllButton:
            // Clears the script's AskForOverwrite, then answers yes as IDOK does.
            SetupScript.AskForOverwrite = 0;
            Close(dialog, 1);
            break;
        case kOverwriteNoButton:
            Close(dialog, 0);
            break;
        case IDCANCEL:
            StopRequested = TRUE;
            Close(dialog, 0);
            break;
        default:
            break;
    }
    // Every WM_COMMAND counts as handled, including IDs that are not listed.
    return TRUE;
}

}  // namespace installer
