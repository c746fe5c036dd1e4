#include "installer/engine/dialogs/overwrite_question.h"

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

constexpr std::size_t kQuestionPathMax = 159;

struct Question {
    std::string existingPath;
    std::string newPath;
    OverwriteSubject subject = OverwriteSubject::DiskFile;
    MemberFacts member;
    OverwriteAnswer answer = OverwriteAnswer::Keep;
};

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

void Close(HWND dialog, OverwriteAnswer answer) {
    Current().answer = answer;
    EndDialog(dialog, answer == OverwriteAnswer::Replace ? 1 : 0);
}

}  // namespace

OverwriteAnswer AskOverwrite(const std::string& existingPath, const std::string& newPath,
                             HWND owner, OverwriteSubject subject, MemberFacts member) {
    Question& q = Current();
    q.subject = subject;
    q.answer = OverwriteAnswer::Keep;
    q.member = member;
    StopRequested = FALSE;
    const DLGPROC proc = MakeProcInstance(&DLGOVERWRITEPROC, hInstance);
    if (!proc) return OverwriteAnswer::Keep;
    q.existingPath = existingPath.substr(0, kQuestionPathMax);
    q.newPath = newPath.substr(0, kQuestionPathMax);
    DialogBox(hInstance, DialogTemplateNames.Overwrite.c_str(), owner, proc);
    FreeProcInstance(proc);
    return q.answer;
}

OverwriteAnswer AskOverwriteDuringRun(HWND mainDialog, const std::string& existingPath,
                                      const std::string& newPath, OverwriteSubject subject,
                                      MemberFacts member) {
    const BOOL running = InstallRunning;
    InstallRunning = FALSE;
    InvalidateRect(mainDialog, nullptr, FALSE);
    PumpPendingMessages();
    const OverwriteAnswer answer = AskOverwrite(existingPath, newPath, mainDialog, subject, member);
    InstallRunning = running;
    return answer;
}

BOOL DLGOVERWRITEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    Question& q = Current();
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, kOverwriteExistingFacts, DescribeFile(q.existingPath).c_str());
        SetDlgItemText(dialog, kOverwriteExistingPath,
                       ShortenPath(q.existingPath, kDisplayPathWidth).c_str());
        const std::string newDescription =
            q.subject == OverwriteSubject::ArchiveMember
                ? FileDescription(static_cast<std::int32_t>(q.member.size), q.member.time,
                                  q.member.date)
                : DescribeFile(q.newPath);
        SetDlgItemText(dialog, kOverwriteNewFacts, newDescription.c_str());
        SetDlgItemText(dialog, kOverwriteNewPath,
                       ShortenPath(q.newPath, kDisplayPathWidth).c_str());
        SetFocus(dialog);
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (wParam) {
        case IDOK:
            Close(dialog, OverwriteAnswer::Replace);
            break;
        case kOverwriteAllButton:
            SetupScript.AskForOverwrite = 0;
            Close(dialog, OverwriteAnswer::Replace);
            break;
        case kOverwriteNoButton:
            Close(dialog, OverwriteAnswer::Keep);
            break;
        case IDCANCEL:
            StopRequested = TRUE;
            Close(dialog, OverwriteAnswer::Keep);
            break;
        default:
            break;
    }
    return TRUE;
}

}  // namespace installer
