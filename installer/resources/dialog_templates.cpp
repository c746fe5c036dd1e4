/*
 * Builds the installer's fourteen dialog templates, seven per language, in dialog units. Language
 * picks each German or English text and gives English templates their "_ALT" names; Item converts
 * each UTF-8 text to Windows-1252 as it builds a control. Each builder sets frame, font and
 * caption and lists the controls in template order; InstallerDialogTemplates puts the German set
 * first, then the English set in the same order.
 */
#include "installer/resources/dialog_templates.h"

#include <string_view>

#include "installer/state/ids.h"
#include "platform/base/codepage.h"
#include "platform/user/dialog.h"
#include "platform/user/window_styles.h"

namespace installer::resources {

namespace {

// The sources hold UTF-8; the templates hold what the windows show, Windows-1252.
std::string Ansi(std::string_view utf8) {
    // Captions call this directly and control texts reach it through Item, so each text in a
    // template is converted once.
    return codepage::Utf8ToAnsi(utf8);
}

// Chooses texts and names for one language; english false is German, the set built first.
struct Language {
    bool english;
    const char* Pick(const char* german, const char* englishText) const {
        return english ? englishText : german;
    }
    // Only the name changes with the language: "TESSARO" stays for German and becomes
    // "TESSARO_ALT" for English.
    std::string Name(const char* german) const {
        return english ? std::string(german) + "_ALT" : std::string(german);
    }
};

// The arguments go in order into the braced initialiser; only the text is converted.
DialogItemTemplate Item(int id, const char* className, std::string_view textUtf8, int x, int y,
                        int cx, int cy, DWORD style) {
    return {id, className, Ansi(textUtf8), x, y, cx, cy, style};
}

// kDefPush marks the button Enter presses; each dialog here has exactly one, and every button is a
// tab stop.
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kDefPush = BS_DEFPUSHBUTTON | WS_TABSTOP;
// Frame of each template but the main dialog: a modal popup with caption and system menu,
// DS_SETFONT so that fontName and pointSize are applied.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

DialogTemplate MainDialog(const Language& l) {
    DialogTemplate t;
    t.name = l.Name("TESSARO");
    // The window class takes the template's name too, so the English main dialog uses class
    // "TESSARO_ALT"; no other template sets a class.
    t.className = t.name;
    t.style = kMainDialogStyle;
    t.x = 12;
    t.y = 71;
    t.cx = 265;
    t.cy = 98;
    t.caption = "Installation";
    t.fontName = "System";
    t.pointSize = 9;
    // Each percent bar sits inside a black frame one unit larger on every side (bar at 6,60 of 207
    // by 12, frame at 5,59 of 209 by 14); the current-file edit is disabled, so it only shows
    // text.
    t.items = {
        Item(kTargetDirectoryControl, "EDIT", "", 56, 6, 158, 12,
             ES_AUTOHSCROLL | ES_OEMCONVERT | WS_BORDER | WS_TABSTOP),
        Item(kCurrentFileControl, "EDIT", "", 56, 33, 158, 12,
             ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED),
        Item(kCurrentFileBar, "SH_PERCENTBAR", "", 6, 60, 207, 12, 0),
        Item(kCurrentFileFrame, "STATIC", "", 5, 59, 209, 14, SS_BLACKFRAME),
        Item(kTotalBar, "SH_PERCENTBAR", "", 6, 84, 207, 12, 0),
        Item(kTotalFrame, "STATIC", "", 5, 83, 209, 14, SS_BLACKFRAME),
        Item(IDOK, "BUTTON", "Ok", 221, 9, 41, 14, kDefPush),
        Item(IDCANCEL, "BUTTON", l.Pick("Abbruch", "Cancel"), 221, 28, 41, 14, kPush),
        Item(kOptionsButton, "BUTTON", l.Pick("&Optionen...", "&Options..."), 221, 59, 41, 14,
             kPush),
        Item(kHelpButton, "BUTTON", l.Pick("&Hilfe", "&Help"), 221, 78, 41, 14, kPush),
    };
    return t;
}

// Ten rows of a check box and its detail button; the dialog fits itself to the rows it uses.
DialogTemplate InstallOptions(const Language& l) {
    DialogTemplate t;
    t.name = l.Name("INSTOPT");
    t.style = kModal;
    t.x = 40;
    t.y = 30;
    t.cx = 230;
    t.cy = 200;
    t.caption = Ansi(l.Pick("Installationsoptionen", "Installation options"));
    t.fontName = "Helv";
    t.pointSize = 8;
    t.items.push_back(Item(-1, "STATIC",
                           l.Pick("Wählen Sie die Teile aus, die installiert werden sollen:",
                                  "Choose the parts to be installed:"),
                           8, 6, 214, 16, SS_LEFT));
    // Rows lie 15 units apart from y 26: row 1 at 26, row 10 at 161, ending at 173, above the
    // buttons at 180. Row n's check box and detail button get base + n, so ids start at base + 1;
    // their texts are empty in the template.
    for (int n = 1; n <= kOptionCount; ++n) {
        const int y = 26 + (n - 1) * 15;
        t.items.push_back(Item(kOptionCheckBoxBase + n, "BUTTON", "", 8, y, 140, 12,
                               BS_AUTOCHECKBOX | WS_TABSTOP));
        t.items.push_back(Item(kOptionDetailButtonBase + n, "BUTTON", "", 156, y, 66, 12, kPush));
    }
    t.items.push_back(Item(IDOK, "BUTTON", "Ok", 40, 180, 50, 14, kDefPush));
    t.items.push_back(
        Item(IDCANCEL, "BUTTON", l.Pick("Abbrechen", "Cancel"), 140, 180, 50, 14, kPush));
    return t;
}

DialogTemplate OptionFiles(const Language& l) {
    DialogTemplate t;
    t.name = l.Name("INSTOPT1");
    t.style = kModal;
    t.x = 60;
    t.y = 40;
    t.cx = 200;
    t.cy = 150;
    t.caption = Ansi(l.Pick("Optionen", "Options"));
    t.fontName = "Helv";
    t.pointSize = 8;
    // The list lets several lines be selected at once, and LBS_NOTIFY makes it report clicks to
    // the dialog; the title above it is empty in the template.
    t.items = {
        Item(kOptionFilesTitle, "STATIC", "", 8, 6, 184, 10, SS_LEFT),
        Item(kOptionFilesList, "LISTBOX", "", 8, 20, 184, 100,
             LBS_NOTIFY | LBS_MULTIPLESEL | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
        Item(IDOK, "BUTTON", "Ok", 36, 128, 50, 14, kDefPush),
        Item(IDCANCEL, "BUTTON", l.Pick("Abbrechen", "Cancel"), 114, 128, 50, 14, kPush),
    };
    return t;
}

DialogTemplate Overwrite(const Language& l) {
    DialogTemplate t;
    t.name = l.Name("OVDLG");
    t.style = kModal;
    t.x = 30;
    t.y = 50;
    t.cx = 260;
    t.cy = 100;
    t.caption = Ansi(l.Pick("Bestätigung Datei überschreiben", "overwriting file"));
    t.fontName = "Helv";
    t.pointSize = 8;
    // SS_NOPREFIX shows an ampersand in a path or its facts as itself instead of underlining the
    // next character; the fixed labels keep the prefix rule. Of the four answers, Ja is the
    // default.
    t.items = {
        Item(-1, "STATIC", l.Pick("Überschreibe Datei:", "Overwrite file:"), 8, 8, 80, 10, SS_LEFT),
        Item(kOverwriteExistingPath, "STATIC", "", 8, 20, 244, 10, SS_LEFT | SS_NOPREFIX),
        Item(kOverwriteExistingFacts, "STATIC", "", 8, 31, 244, 10, SS_LEFT | SS_NOPREFIX),
        Item(-1, "STATIC", l.Pick("Mit Datei:", "with file:"), 8, 46, 80, 10, SS_LEFT),
        Item(kOverwriteNewPath, "STATIC", "", 8, 58, 244, 10, SS_LEFT | SS_NOPREFIX),
        Item(kOverwriteNewFacts, "STATIC", "", 8, 69, 244, 10, SS_LEFT | SS_NOPREFIX),
        Item(IDOK, "BUTTON", l.Pick("&Ja", "&Yes"), 8, 82, 50, 14, kDefPush),
        Item(kOverwriteAllButton, "BUTTON", l.Pick("&Alle überschreiben", "&Overwrite all"), 64, 82,
             74, 14, kPush),
        Item(kOverwriteNoButton, "BUTTON", l.Pick("&Nein", "&No"), 144, 82, 50, 14, kPush),
        Item(IDCANCEL, "BUTTON", l.Pick("Abbrechen", "Cancel"), 202, 82, 50, 14, kPush),
    };
    return t;
}

DialogTemplate AskForIniChange(const Language& l) {
    DialogTemplate t;
    t.name = l.Name("ASKFORCHGINI");
    t.style = kModal;
    t.x = 30;
    t.y = 40;
    t.cx = 255;
    // The English frame is one unit taller than the German one; all else in the frame is shared.
    t.cy = l.english ? 108 : 107;
    t.caption = "Installation";
    t.fontName = "Helv";
    t.pointSize = 8;
    // WS_GROUP on the first radio button opens the group and WS_GROUP on Ok closes it, so the
    // arrow keys move only between the two choices; the black rectangle one unit high draws the
    // rule under the text.
    t.items = {
        Item(-1, "STATIC",
             l.Pick("Das Installationsprogramm muß die untenstehenden Dateien ändern, um das zu "
                    "installierende Programm richtig einzurichten.\n\nWählen Sie eine der "
                    "möglichen Optionen aus !",
                    "The installation program has to change the following configuration files "
                    "to configure correctly the installed program.\n\nChoose one of the "
                    "following options please."),
             8, 6, 239, 40, SS_CENTER),
        Item(-1, "STATIC", "", 8, 49, 239, 1, SS_BLACKRECT),
        // The radio buttons take the room their longest text needs.
        Item(kChangeFileList, "LISTBOX", "", 8, 56, 90, 46,
             LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP),
        Item(kReviewChoice, "BUTTON",
             l.Pick("&Anzeigen/Bearbeiten der Änderungen", "&Revise/Show changes"), 104, 58, 147,
             12, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP),
        Item(kNoChangesChoice, "BUTTON", l.Pick("&Keine Änderungen.", "&No changes"), 104, 72, 147,
             12, BS_AUTORADIOBUTTON),
        Item(IDOK, "BUTTON", "Ok", 162, 88, 50, 14, kDefPush | WS_GROUP),
    };
    return t;
}

DialogTemplate MakeIniChange(const Language& l) {
    constexpr DWORD kTextBox = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_OEMCONVERT |
                               WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
    DialogTemplate t;
    t.name = l.Name("MK_INICHG");
    t.style = kModal;
    t.x = 10;
    t.y = 10;
    t.cx = 282;
    // The two boxes stack inside 186 units: the changed one from 60 to 121, the original from 123
    // to 183, only the lower one read-only.
    t.cy = 186;
    // Caption and explanation keep their %s placeholder in the template.
    t.caption = Ansi(l.Pick("Bearbeiten der Datei %s", "Revision of file %s"));
    t.fontName = "Helv";
    t.pointSize = 8;
    t.items = {
        // The explanation needs five lines; the boxes below share the rest.
        Item(kReviewFrame, "BUTTON", "", 6, 2, 216, 54, BS_GROUPBOX),
        Item(kReviewExplanation, "STATIC",
             l.Pick("Die Datei %s wurde durch das Installationsprogramm, wie im oberen Feld zu "
                    "sehen, geändert. Sie haben die Möglichkeit, diese Datei im oberen Feld zu "
                    "bearbeiten. Im unteren Feld sehen Sie die Originalversion.",
                    "The changes made to file %s are shown in the upper edit window. The "
                    "original file is shown below. You can now revise the changes made by the "
                    "intallation program in the upper window."),
             10, 10, 208, 44, SS_CENTER),
        Item(IDOK, "BUTTON", "&Ok", 228, 8, 48, 14, kDefPush),
        Item(IDCANCEL, "BUTTON", l.Pick("Ü&bergehen", "&Ignore"), 228, 28, 48, 14, kPush),
        Item(kReviewChangedBox, "EDIT", "", 6, 60, 270, 61, kTextBox),
        Item(kReviewUnchangedBox, "EDIT", "", 6, 123, 270, 60, kTextBox | ES_READONLY),
    };
    return t;
}

DialogTemplate FileView(const Language& l) {
    DialogTemplate t;
    t.name = l.Name("FILEVIEW");
    t.style = kModal;
    t.x = 0;
    t.y = 0;
    // 316 units of Courier 10 (2 pixels each) and the dialog frame are the screen's 640 pixels.
    t.cx = 316;
    t.cy = 177;
    t.caption = Ansi(l.Pick("Datei lesen", "Reading File"));
    t.fontName = "Courier";
    t.pointSize = 10;
    // Cancel is the viewer's only button and its default, so Enter closes it just as Escape does.
    t.items = {
        Item(kFileViewList, "LISTBOX", "", 4, 4, 308, 148,
             LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP),
        Item(IDCANCEL, "BUTTON", l.Pick("&Abbrechen", "&Cancel"), 133, 157, 50, 14, kDefPush),
    };
    return t;
}

}  // namespace

std::vector<DialogTemplate> InstallerDialogTemplates() {
    std::vector<DialogTemplate> all;
    // One German and one English pass run the same builders, so the vector holds German templates
    // at 0 to 6 and English ones at 7 to 13.
    for (const Language l : {Language{false}, Language{true}}) {
        all.push_back(MainDialog(l));
        all.push_back(InstallOptions(l));
        all.push_back(OptionFiles(l));
        all.push_back(Overwrite(l));
        all.push_back(AskForIniChange(l));
        all.push_back(MakeIniChange(l));
        all.push_back(FileView(l));
    }
    return all;
}

}  // namespace installer::resources
