/*
 * Answers a program's dialogs and message boxes without a person. Windows, dialogs and boxes are
 * recorded in shown_ as the host reports them. When the program waits, WaitForInput snapshots
 * newly visible windows and answers the newest one still on screen: first from a test's handler,
 * then from the rules, then from the default button when acceptDefaults is set. Each answer goes
 * through Answer, which feeds the state before it and the transcript lines it wrote into cycles_,
 * and then through Respond, which counts repeats of the same window. Every dead end ends the run
 * by throwing RunEnded.
 */
#include "platform/frontend/headless_frontend.h"

#include <algorithm>
#include <cctype>

#include "platform/base/codepage.h"
#include "platform/frontend/dialog_texts.h"
#include "platform/frontend/input.h"
#include "platform/frontend/message_box_buttons.h"
#include "platform/gdi/raster_surface.h"
#include "platform/machine/machine.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace frontend {

namespace {

// Template names, keys and control classes are compared without regard to case.
std::string Upper(std::string_view s) {
    return codepage::AnsiUpper(s);
}

std::string Caption(HWND hwnd) {
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

std::string FirstButton(std::string_view buttons) {
    for (const char* name : {"OK", "YES", "RETRY", "ABORT"})
        if (buttons.starts_with(name)) return name;
    return "OK";
}

bool IsCheckable(HWND control) {
    const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    // Only a button control that is neither a default nor a plain push button can hold a check
    // state.
    if (!(code & DLGC_BUTTON) || (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return false;
    // The low four bits of the style are the button kind; a group box frame is excluded because it
    // has nothing to check.
    const DWORD kind = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & 0x0F;
    return kind != BS_GROUPBOX;
}

bool IsEdit(HWND control) {
    char name[32];
    GetClassName(control, name, sizeof name);
    return Upper(name) == "EDIT";
}

bool InsertNextDiskOfMachine(int& disk) {
    // The next disk is one past the disk now in the current machine's drive; `disk` is set even
    // when the insertion fails, so the error can name it.
    disk = platform::CurrentMachine().insertedDisk + 1;
    return platform::InsertDisk(disk);
}

}  // namespace

HeadlessFrontend::HeadlessFrontend(Options options, Transcript& transcript)
    : options_(std::move(options)),
      transcript_(transcript),
      cycles_(options_.cycleRounds),
      snapshots_(options_.snapshotFolder) {
    // Without a caller's function the current machine's drive is used, so AnswerMessage can always
    // call insertNextDisk.
    if (!options_.insertNextDisk) options_.insertNextDisk = InsertNextDiskOfMachine;
}

void HeadlessFrontend::OnDialog(std::string templateName, Handler handler) {
    // Stored upper-cased, so Respond's comparison with the upper-cased template name ignores case.
    dialogHandlers_.emplace_back(Upper(templateName), std::move(handler));
}

void HeadlessFrontend::OnMessageBox(std::string textPart, Handler handler) {
    // Kept as given: Respond matches it case-sensitively as a substring of the box text, and the
    // first registered handler that matches wins.
    messageHandlers_.emplace_back(std::move(textPart), std::move(handler));
}

void HeadlessFrontend::Fail(const std::string& message) {
    // Each failure leaves the program's wait by this exception, with exit status
    // kFrontendErrorExit.
    throw platform::RunEnded(message, kFrontendErrorExit);
}

void HeadlessFrontend::WindowShown(HWND hwnd) {
    // A new window counts as activity and restarts the idle limit that WaitForInput applies.
    lastActivity_ = GetTickCount();
    const auto it =
        std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.hwnd == hwnd; });
    // A window already in the list is not added again; plain windows are kept only for snapshots,
    // because Candidate skips them.
    if (it == shown_.end()) shown_.push_back(Shown{hwnd, {}, {}, true, false});
}

void HeadlessFrontend::WindowDestroyed(HWND hwnd) {
    // Removes every entry for the window, so a closed dialog can no longer be chosen for an
    // answer.
    std::erase_if(shown_, [&](const Shown& s) { return s.hwnd == hwnd; });
}

void HeadlessFrontend::DialogShown(HWND dialog, std::string_view templateName) {
    shown_.push_back(Shown{dialog, std::string(templateName), {}, false, false});
    // The caption and control texts go into the transcript as the dialog appears, before any
    // answer changes them.
    transcript_.Dialog(templateName, Caption(dialog), DialogControlTexts(dialog));
}

void HeadlessFrontend::MessageBoxShown(HWND box, const platform::MessageBoxInfo& info) {
    shown_.push_back(Shown{box, {}, info, false, false});
    transcript_.Message(info.caption, info.text, info.buttons);
}

void HeadlessFrontend::Beep(UINT /*type*/) {
    ++beeps_;
}

void HeadlessFrontend::PrintJob(std::string_view title, std::string_view hostFile, int pages) {
    // Marks progress for cycles_, so a round with this event in it does not count as a repeat.
    cycles_.Progress();
    transcript_.PrintJob(title, hostFile, pages);
}

void HeadlessFrontend::HelpCalled(std::string_view file, std::string_view command, bool opened) {
    cycles_.Progress();
    transcript_.Help(file, command, opened);
}

void HeadlessFrontend::ProgramStarted(std::string_view commandLine, std::string_view how,
                                      UINT result) {
    cycles_.Progress();
    transcript_.ProgramStarted(commandLine, how, result);
}

void HeadlessFrontend::Note(std::string_view source, std::string_view text) {
    cycles_.Progress();
    transcript_.Note(source, text);
}

HeadlessFrontend::Shown* HeadlessFrontend::Candidate(bool pendingOnly) {
    // Searches from the newest entry back, so the most recently shown dialog or box is answered
    // first.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it->templateName.empty() && !it->box) continue;  // plain windows ask nothing
        // Destroyed, hidden or disabled windows are passed over, so a dialog disabled under a box
        // it opened waits until the box is gone.
        if (!IsWindow(it->hwnd) || !IsWindowVisible(it->hwnd) || !IsWindowEnabled(it->hwnd))
            continue;
        // With pendingOnly only windows never answered qualify; without it, those still open after
        // an answer qualify as well.
        if (pendingOnly && it->answered) continue;
        return &*it;
    }
    return nullptr;
}

bool HeadlessFrontend::WaitForInput(std::optional<DWORD> nextTimer) {
    for (Shown& s : shown_) {
        // Each window is snapshotted once, the first time the program waits while the window is
        // visible.
        if (s.snapped || !IsWindow(s.hwnd) || !IsWindowVisible(s.hwnd)) continue;
        s.snapped = true;
        snapshots_.Take(s.hwnd, Snapshots::LabelOf(s.hwnd));
    }
    // A dialog or box that was never answered is answered at once, whatever the timers.
    if (Shown* s = Candidate(true)) {
        Answer(*s);
        return true;
    }
    if (Shown* s = Candidate(false)) {
        // Still waiting after its answer: give the timers time first, then answer again.
        if (!nextTimer || GetTickCount() - lastAnswerTime_ >= options_.patience) {
            Answer(*s);
            return true;
        }
        // Returning false lets the clock jump to the next timer.
        return false;
    }
    // With nothing to answer, timers may run until idleLimit has passed since the last window
    // shown or the last answer; with no timer at all the run ends at once.
    if (nextTimer && GetTickCount() - lastActivity_ < options_.idleLimit) return false;
    Fail("the program waits for input, but no dialog or message box is open to answer");
}

void HeadlessFrontend::CountRepeat(const std::string& key) {
    // Counts consecutive answers with the same key, and a different key starts again at 1. With
    // the limit at 100, the 100th answer in a row ends the run.
    repeats_ = key == lastKey_ ? repeats_ + 1 : 1;
    lastKey_ = key;
    // A retry loop that shows the same box this often with nothing else between has no way out.
    if (options_.repeatLimit > 0 && repeats_ >= options_.repeatLimit)
        Fail(key + " was answered " + std::to_string(options_.repeatLimit) +
             " times in a row; the program does not get out of it");
}

// What is on screen in the window about to be answered: a box's texts and buttons, a dialog's
// control texts and list items (where the program shows its progress, file names among them).
std::string HeadlessFrontend::StateOf(const Shown& shown) const {
    // A box's texts are fixed when it is shown, while a dialog's controls are read afresh because
    // they can change between answers.
    if (shown.box)
        return "box\n" + shown.box->caption + "\n" + shown.box->text + "\n" + shown.box->buttons;
    std::string state = "dialog\n" + shown.templateName;
    for (const ControlText& c : DialogControlTexts(shown.hwnd)) {
        state += "\n" + std::to_string(c.id) + "=" + c.text;
        for (const std::string& item : c.items) state += "\n  " + item;
    }
    return state;
}

void HeadlessFrontend::Answer(Shown& shown) {
    // The step of a possible cycle: the state before the answer and the answer as recorded.
    std::string state = StateOf(shown);
    // Taken now: a handler may close the window, and `shown` with it.
    const std::string what = shown.box ? "the message box \"" + shown.box->text + "\""
                                       : "the dialog " + shown.templateName;
    // Remembers where the transcript stood, so the lines this answer adds become part of the step.
    const std::size_t before = transcript_.Lines().size();
    // AnswerDialog, PressControl and AnswerMessage overwrite this, but a test's handler leaves it
    // as it is.
    lastAnswer_ = "answered by a handler";
    Respond(shown);
    const std::vector<std::string>& lines = transcript_.Lines();
    // The lines written by the answer (the press, the menu command, an inserted disk) make two
    // steps equal only when they were answered alike.
    for (std::size_t i = before; i < lines.size(); ++i) state += "\n" + lines[i];
    // cycles_ gives a description of the cycle once the same steps have come round cycleRounds
    // times in a row, and the run then ends.
    if (const auto cycle = cycles_.Add(state, what + ": " + lastAnswer_))
        Fail("the run goes round in a cycle without progress, " +
             std::to_string(options_.cycleRounds) + " times in a row: " + *cycle);
}

void HeadlessFrontend::Respond(Shown& shown) {
    const HWND hwnd = shown.hwnd;
    // Restarts both the patience wait before another answer and the idle limit.
    lastAnswerTime_ = lastActivity_ = GetTickCount();
    if (shown.box) {
        // The key holds both the caption and the text, so boxes that differ in either are counted
        // separately.
        CountRepeat("the message box \"" + shown.box->caption + "\" (\"" + shown.box->text + "\")");
        for (const auto& [part, handler] : messageHandlers_)
            if (shown.box->text.find(part) != std::string::npos) {
                // Set before the handler runs, because the handler may close the window, which
                // erases this entry from shown_ and leaves `shown` dangling.
                shown.answered = true;
                handler(hwnd);
                return;
            }
        AnswerMessage(shown);
    } else {
        CountRepeat("the dialog " + shown.templateName);
        for (const auto& [name, handler] : dialogHandlers_)
            if (name == Upper(shown.templateName)) {
                shown.answered = true;
                handler(hwnd);
                return;
            }
        AnswerDialog(shown);
    }
    // Set only after the rule's answer, so AnswerDialog sees on its first answer that the control
    // texts still need setting.
    shown.answered = true;
}

void HeadlessFrontend::AnswerDialog(Shown& shown) {
    const HWND dialog = shown.hwnd;
    const DialogRule* rule = options_.rules.FindDialog(shown.templateName);
    if (!rule) {
        // Without a rule and without acceptDefaults, the error names the rule section that would
        // answer this dialog.
        if (!options_.acceptDefaults)
            Fail("no answer for the dialog " + shown.templateName + " (caption \"" +
                 Caption(dialog) + "\"): add a [Dialog " + shown.templateName +
                 "] rule or use --accept-defaults");
        const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
        // DM_GETDEFID puts DC_HASDEFID in the high word when the dialog has a default button, with
        // that button's id in the low word; otherwise IDOK is pressed.
        const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        PressControl(shown, std::to_string(id));
        return;
    }
    // Texts are set only on the first answer to this window; later answers only choose menu
    // commands or press controls.
    if (!shown.answered) {
        for (const auto& [id, text] : rule->texts) {
            const HWND control = GetDlgItem(dialog, id);
            if (IsNull(control))
                Fail("[Dialog " + shown.templateName + "] Set" + std::to_string(id) +
                     ": the dialog has no control " + std::to_string(id));
            if (IsCheckable(control)) {
                // For a check box or radio button the text is a state: "0" clears it, and any
                // other text checks it.
                const bool want = text != "0";
                const bool radio = SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON;
                // Clicking checks a radio button but never clears it.
                if (radio && !want)
                    CheckDlgButton(dialog, id, 0);
                else if ((IsDlgButtonChecked(dialog, id) != 0) != want)
                    PostClick(control);
            } else if (IsEdit(control)) {
                // Selects the whole content and replaces the selection, so the old text is gone
                // and the new text stands in its place.
                SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
                SendMessage(control, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
            } else {
                // Any other control takes the text as its window text.
                SetWindowText(control, text.c_str());
            }
        }
    }
    // The menu commands come first, one at each answer; the presses take their turns after them.
    std::size_t& menuTurn = menuTurns_[rule];
    // menuTurns_ is kept per rule, not per window, so a dialog opened again under the same rule
    // goes on with the next menu command.
    if (menuTurn < rule->menus.size()) {
        const unsigned id = rule->menus[menuTurn++];
        if (!platform::ChooseMenuItem(dialog, id))
            Fail("[Dialog " + shown.templateName + "] Menu=" + std::to_string(id) +
                 ": the dialog has no enabled menu item with that command");
        transcript_.ChooseMenu(shown.templateName, id);
        lastAnswer_ = "menu command " + std::to_string(id);
        return;
    }
    if (rule->presses.empty())
        Fail("[Dialog " + shown.templateName +
             "]: every Menu= command was chosen and there is no "
             "Press= list for the next answer");
    std::size_t& turn = turns_[rule];
    // The last press repeats once the list is used up: with presses "3","1" the answers press 3,
    // then 1, then 1 again.
    const std::string& press = rule->presses[std::min(turn, rule->presses.size() - 1)];
    ++turn;
    PressControl(shown, press);
}

void HeadlessFrontend::PressControl(const Shown& shown, const std::string& what) {
    const HWND dialog = shown.hwnd;
    const std::string& name = shown.templateName;
    // ESC and ESCAPE are the same key, and the transcript and lastAnswer_ always spell it ESCAPE.
    if (what == "ENTER" || what == "ESCAPE" || what == "ESC") {
        PostKey(dialog, what == "ENTER" ? VK_RETURN : VK_ESCAPE);
        transcript_.PressKey(name, what == "ENTER" ? "ENTER" : "ESCAPE");
        lastAnswer_ = what == "ENTER" ? "ENTER" : "ESCAPE";
        return;
    }
    // Anything else must be a decimal control id, so "12a" or an empty press ends the run.
    if (what.empty() || !std::all_of(what.begin(), what.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        Fail("[Dialog " + name + "] Press=" + what + ": not a control id");
    const int id = std::stoi(what);
    const HWND control = GetDlgItem(dialog, id);
    if (!IsNull(control)) {
        // PostClick refuses a hidden or disabled control, which a person could not click either.
        if (!PostClick(control))
            Fail("control " + what + " of the dialog " + name +
                 " cannot be pressed: it is disabled or hidden");
    } else if (id == IDCANCEL) {
        PostKey(dialog, VK_ESCAPE);  // Escape sends command 2 where there is no such button
    } else if (id == IDOK) {
        // Where the dialog has no control 1, the IDOK command is posted straight to the dialog.
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
    } else {
        Fail("the dialog " + name + " has no control " + what + " to press");
    }
    transcript_.PressControl(name, id);
    lastAnswer_ = "pressed " + what;
}

void HeadlessFrontend::AnswerMessage(Shown& shown) {
    const platform::MessageBoxInfo& info = *shown.box;
    const MessageRule* rule = options_.rules.FindMessage(info.text);
    std::string button;
    if (rule) {
        // Insert=next puts the next disk in before the button is pressed, and the insertion counts
        // as progress for cycles_.
        if (rule->insertNextDisk) {
            int disk = 0;
            if (!options_.insertNextDisk(disk))
                Fail("Insert=next for the message \"" + info.text + "\": there is no next disk");
            transcript_.InsertDisk(disk);
            cycles_.Progress();
        }
        // Keyed by the rule's address, as the dialog presses are, so each rule counts its own
        // turns and the last press repeats.
        std::size_t& turn = turns_[rule];
        button = rule->presses[std::min(turn, rule->presses.size() - 1)];
        ++turn;
    } else if (options_.acceptDefaults) {
        button = FirstButton(info.buttons);
    } else {
        Fail("no answer for the message box \"" + info.caption + "\": \"" + info.text +
             "\": add a [Message ...] rule with part of its text or use --accept-defaults");
    }
    const HWND control = GetDlgItem(shown.hwnd, MessageBoxButtonId(button));
    // A button that is missing, hidden or disabled ends the run with the list of buttons the box
    // has.
    if (IsNull(control) || !PostClick(control))
        Fail("the message box \"" + info.text + "\" has no " + button + " button (it has " +
             info.buttons + ")");
    transcript_.PressButton(info.caption, button);
    lastAnswer_ = button;
}

void HeadlessFrontend::SnapshotAtEnd() {
    snapshots_.TakeAtEnd();
}

}  // namespace frontend
