/*
 * Runs the options dialog over the session's option choice and, from each option's detail button,
 * a nested detail dialog over that option's lines. The options dialog reads the option count,
 * titles and button texts from the installer script and shows the stored OptionState. It hides the
 * controls of options beyond the count, shrinks itself to the last shown check box and re-places
 * Ok and Cancel. Its Ok writes the check boxes back into OptionState. A detail button first stores
 * its id in DetailButton, which the detail dialog turns back into the option number; the detail
 * dialog's Ok writes LineSelected at once, however the options dialog later ends.
 */
#include "installer/engine/dialogs/option_dialogs.h"

#include <algorithm>
#include <string>

#include "installer/engine/install_options.h"
#include "installer/state/dialog_state.h"
#include "installer/state/ids.h"
#include "platform/gdi/display.h"
#include "platform/user/dialog.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

namespace installer::engine::dialogs {

namespace {

// What the detail dialog works on: the session's choice, and the options dialog that opened it,
// where Ok may uncheck the option.
struct DetailRequest {
    InstallSession& session;
    HWND optionsDialog{};
};

std::string InstallerScript(const InstallSession& session) {
    return OptionScriptFor(session, 1, "");
}

// Moves the control off the dialog at zero size and disables it, so an unused option neither shows
// nor takes input or focus.
void HideControl(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    MoveWindow(control, -10, -10, 0, 0, FALSE);
    EnableWindow(control, FALSE);
}

RECT WindowRectOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

// The script's count, with 0 read as 1 and the result clamped to 1..kOptionsMax; a count above
// kOptionsMax shows kOptionsMax options, a negative one shows one.
int ShownOptionCount(const InstallSession& session) {
    const int count = static_cast<int>(ReadOptionInt("OptionCount", InstallerScript(session)));
    return std::clamp(count == 0 ? 1 : count, 1, kOptionsMax);
}

void InitOptionsDialog(HWND dialog, InstallSession& session) {
    const std::string script = InstallerScript(session);
    const int count = ShownOptionCount(session);
    // Must run before the loop below, which reads OptionState and shows it in the check boxes.
    LoadOptionDefaults(session, 1, "");
    OptionChoice& choice = session.options;
    for (int n = 1; n <= count; ++n) {
        const bool chosen = choice.OptionState[static_cast<std::size_t>(n - 1)] == 1;
        SetDlgItemText(dialog, kOptionCheckBoxBase + n, OptionTitle(n, script).c_str());
        const std::string buttonText = ReadOptionText(OptionKey("Opt%dButtonText", n), 49, script);
        SetDlgItemText(dialog, kOptionDetailButtonBase + n, buttonText.c_str());
        // A detail button is usable only while its option is chosen; the check-box handler keeps
        // it in step afterwards.
        EnableWindow(GetDlgItem(dialog, kOptionDetailButtonBase + n), chosen);
        CheckDlgButton(dialog, kOptionCheckBoxBase + n, chosen ? BST_CHECKED : BST_UNCHECKED);
        // An empty button text means the option has no detail dialog, so its button is hidden.
        if (buttonText.empty()) HideControl(dialog, kOptionDetailButtonBase + n);
    }
    for (int n = count + 1; n <= kOptionsMax; ++n) {
        HideControl(dialog, kOptionCheckBoxBase + n);
        HideControl(dialog, kOptionDetailButtonBase + n);
    }
    // The dialog is cut to end below box `count`, which exists since ShownOptionCount gives at
    // least 1; see FittedOptionsHeight.
    const RECT frame = WindowRectOf(dialog);
    const RECT last = WindowRectOf(GetDlgItem(dialog, kOptionCheckBoxBase + count));
    MoveWindow(dialog, frame.left, frame.top, frame.Width(), FittedOptionsHeight(frame, last),
               FALSE);
    // The client rectangle is read after the resize, so Ok and Cancel land near the new bottom
    // edge.
    RECT client;
    GetClientRect(dialog, &client);
    const RECT ok = WindowRectOf(GetDlgItem(dialog, IDOK));
    const OptionButtonPlacement at = PlaceOptionButtons(client.Width(), client.Height(), ok.Width(),
                                                        ok.Height(), GetSystemMetrics(SM_CYFRAME));
    MoveWindow(GetDlgItem(dialog, IDOK), at.okX, at.y, ok.Width(), ok.Height(), TRUE);
    const RECT cancel = WindowRectOf(GetDlgItem(dialog, IDCANCEL));
    MoveWindow(GetDlgItem(dialog, IDCANCEL), at.cancelX, at.y, cancel.Width(), cancel.Height(),
               TRUE);
    choice.OptionsShown = TRUE;
}

// DetailButton must already hold the pressed button, since the detail dialog derives its option
// from it.
void RunDetailDialog(InstallSession& session, HWND owner) {
    DetailRequest request{session, owner};
    const DLGPROC proc = MakeProcInstance(&DLGOPTPROC1, session.instance);
    DialogBoxParam(session.instance, session.dialogTemplateNames.OptionFiles.c_str(), owner, proc,
                   DialogStateParam(request));
    FreeProcInstance(proc);
}

// Detail button base + n gives option n, e.g. the third detail button gives 3.
int DetailOption(const InstallSession& session) {
    return session.options.DetailButton - kOptionDetailButtonBase;
}

void InitDetailDialog(HWND dialog, const InstallSession& session) {
    const std::string script = InstallerScript(session);
    const int n = DetailOption(session);
    SetDlgItemText(dialog, kOptionFilesTitle, (OptionTitle(n, script) + " installieren").c_str());
    const auto& lines = session.options.LineSelected[static_cast<std::size_t>(n - 1)];
    for (int m = 1; m <= kOptionLinesMax; ++m) {
        const std::string line = ReadOptionText(OptionKey("Opt%dFiles%d", n, m), 198, script);
        if (line.empty()) break;
        const std::size_t comma = line.find(',');
        if (comma == 0 || comma == std::string::npos) continue;
        const std::string description = OptionLineTitle(line);
        const LRESULT item = SendDlgItemMessage(dialog, kOptionFilesList, LB_ADDSTRING, 0,
                                                reinterpret_cast<LPARAM>(description.c_str()));
        // The item remembers its line, since passed-over lines leave gaps in the numbering.
        SendDlgItemMessage(dialog, kOptionFilesList, LB_SETITEMDATA, static_cast<WPARAM>(item), m);
        // LB_SETSEL takes the selection state in wParam and the item index in lParam, so a stored
        // 1 preselects the line.
        SendDlgItemMessage(dialog, kOptionFilesList, LB_SETSEL,
                           lines[static_cast<std::size_t>(m - 1)] == 1, item);
    }
}

void TakeDetailChoice(HWND dialog, DetailRequest& request) {
    const int n = DetailOption(request.session);
    auto& lines = request.session.options.LineSelected[static_cast<std::size_t>(n - 1)];
    // Only listed lines are rewritten, through their item data m; lines that were not listed keep
    // their stored state.
    const auto count = SendDlgItemMessage(dialog, kOptionFilesList, LB_GETCOUNT, 0, 0);
    bool any = false;
    for (LRESULT item = 0; item < count; ++item) {
        const auto m = SendDlgItemMessage(dialog, kOptionFilesList, LB_GETITEMDATA,
                                          static_cast<WPARAM>(item), 0);
        const bool selected = SendDlgItemMessage(dialog, kOptionFilesList, LB_GETSEL,
                                                 static_cast<WPARAM>(item), 0) > 0;
        lines[static_cast<std::size_t>(m - 1)] = selected ? 1 : 0;
        any = any || selected;
    }
    // With no line selected the option itself is unchecked in the options dialog, whose Ok then
    // stores it as not chosen.
    if (!any) CheckDlgButton(request.optionsDialog, kOptionCheckBoxBase + n, BST_UNCHECKED);
}

}  // namespace

// Example: dialog top 100, last box bottom 250 and height 20 give 150 + 40 = 190.
int FittedOptionsHeight(const RECT& dialog, const RECT& lastCheckBox) {
    return lastCheckBox.bottom - dialog.top + 2 * lastCheckBox.Height();
}

// The spare width is split into a quarter on each outer side and a half between the buttons.
// Example: client 300 x 200, buttons 80 x 24, frame 4: y = 200 - 8 - 24 = 168, spare 140, okX 35,
// cancelX 35 + 80 + 70 = 185, leaving 35 on the right.
OptionButtonPlacement PlaceOptionButtons(int clientWidth, int clientHeight, int buttonWidth,
                                         int buttonHeight, int frameHeight) {
    OptionButtonPlacement at;
    at.y = clientHeight - 2 * frameHeight - buttonHeight;
    const int spare = clientWidth - 2 * buttonWidth;
    at.okX = spare / 4;
    at.cancelX = at.okX + buttonWidth + (2 * spare) / 4;
    return at;
}

// The dialog's result is not used: the procedure writes its Ok choices straight into the session.
void RunOptionsDialog(InstallSession& session, HWND owner) {
    const DLGPROC proc = MakeProcInstance(&DLGOPTPROC, session.instance);
    DialogBoxParam(session.instance, session.dialogTemplateNames.InstallOptions.c_str(), owner,
                   proc, DialogStateParam(session));
    FreeProcInstance(proc);
}

BOOL DLGOPTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The session pointer passed at creation is stored with the dialog, so later messages find
        // it through DialogState.
        InitOptionsDialog(dialog, *BindDialogState<InstallSession>(dialog, lParam));
        return TRUE;
    }
    InstallSession* session = DialogState<InstallSession>(dialog);
    // Messages arriving before the state is bound, and every non-command message, go to default
    // handling.
    if (message != WM_COMMAND || !session) return FALSE;
    const int id = static_cast<int>(wParam);
    const int count = ShownOptionCount(*session);
    if (id == IDOK) {
        // Only the shown options are written; OptionState entries beyond the count keep their
        // values.
        for (int n = 1; n <= count; ++n)
            session->options.OptionState[static_cast<std::size_t>(n - 1)] =
                IsDlgButtonChecked(dialog, kOptionCheckBoxBase + n) == BST_CHECKED ? 1 : 0;
        EndDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        // Cancel leaves OptionState as it was, though detail choices made meanwhile stay in
        // LineSelected.
        EndDialog(dialog, IDCANCEL);
    } else if (id > kOptionCheckBoxBase && id <= kOptionCheckBoxBase + kOptionsMax) {
        const int n = id - kOptionCheckBoxBase;
        // Toggling a box enables or disables its detail button to match.
        EnableWindow(GetDlgItem(dialog, kOptionDetailButtonBase + n),
                     IsDlgButtonChecked(dialog, id) == BST_CHECKED);
    } else if (id > kOptionDetailButtonBase && id <= kOptionDetailButtonBase + kOptionsMax) {
        session->options.DetailButton = id;
        RunDetailDialog(*session, dialog);
    }
    return TRUE;
}

BOOL DLGOPTPROC1(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        InitDetailDialog(dialog, BindDialogState<DetailRequest>(dialog, lParam)->session);
        return TRUE;
    }
    DetailRequest* request = DialogState<DetailRequest>(dialog);
    if (message != WM_COMMAND || !request) return FALSE;
    if (wParam == IDOK) {
        TakeDetailChoice(dialog, *request);
        EndDialog(dialog, IDOK);
    } else if (wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

}  // namespace installer::engine::dialogs
