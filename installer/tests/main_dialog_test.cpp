// The main dialog on a test machine, in this process: menus, buttons, layouts, Cancel and the
// close check, the lamps, and a picture of the dialog in each language.
#include "installer/ui/main_dialog.h"
#include "installer/state/ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "installer/engine/run_context.h"
#include "installer/resources/tessaro_icon.h"
#include "installer/script/setup_script.h"
#include "installer/state/program.h"
#include "installer/tests/bmp_file.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/dialog.h"
#include "platform/user/icon.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window_class.h"
#include "platform/user/window_geometry.h"
#include "testkit/tessaro/main_dialog_fixture.h"

using installer::resources::IconImage;
using installer::ui::MainDialog;
using installer::ui::UpdateTotalBar;
using testkit::tessaro::MainDialogTest;
using testkit::tessaro::WindowRect;

namespace installer::testing {
namespace {

// Returns a menu item's text by position. The buffer is zero-filled, so a failed call yields an
// empty string, and longer texts are cut to 63 characters.
std::string MenuText(HMENU menu, int position) {
    char text[64] = {};
    GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

TEST_F(MainDialogTest, MenusWithTheirIdsAndBothButtonsShown) {
    // Menu1_ItemCount=3 limits the first menu to three items even though a Menu1_Item4 is present.
    // The test checks that the fourth is not added.
    machine_.Script(
        "[Allgemein]\nSetLanguage=DEU\nFensterTitel=Beispiel 1.0\nShowDatei=1\n"
        "Menu1_Title=&Lesen\nMenu1_ItemCount=3\nMenu1_Item1=Liesmich\nMenu1_Item2=Neues\n"
        "Menu1_Item3=Lizenz\nMenu1_Item4=Nicht gezeigt\n"
        "ShowDruck=1\nMenu2_Title=&Drucken\nMenu2_ItemCount=2\nMenu2_Item1=Handbuch\n"
        "Menu2_Item2=Bestellschein\n"
        "[InstallOptions]\nEnableOptions=1\n[Installation]\nHilfedatei=HILFE.HLP\n"
        "Zielverzeichnis=D:\\BEISPIEL\n");
    int viewers = 0;
    std::vector<std::string> boxes;
    // Counts each opening of the file viewer and closes it at once, so the menu command returns to
    // the main dialog.
    automation_.OnDialog("FILEVIEW", [&](HWND d) {
        ++viewers;
        automation_.Press(d, IDCANCEL);
    });
    // Records each message box's text from its static text control (id 0xFFFF). The print
    // question, whose text contains "gedruckt", is answered No so nothing is printed. Every other
    // box is acknowledged with OK.
    automation_.OnMessageBox("", [&](HWND box) {
        boxes.push_back(automation_.Text(GetDlgItem(box, 0xFFFF)));
        automation_.Press(box, boxes.back().find("gedruckt") != std::string::npos ? IDNO : IDOK);
    });
    // RunAndInspect returns the program's exit code after the dialog has been shown and inspected.
    const int code = RunAndInspect("TESSARO", [&](HWND dialog) {
        EXPECT_EQ(automation_.Text(dialog), "Beispiel 1.0");
        EXPECT_EQ(automation_.ControlText(dialog, kTargetDirectoryControl), "D:\\BEISPIEL");
        const HMENU bar = GetMenu(dialog);
        ASSERT_FALSE(IsNull(bar));
        ASSERT_EQ(GetMenuItemCount(bar), 2);
        EXPECT_EQ(MenuText(bar, 0), "&Lesen");
        EXPECT_EQ(MenuText(bar, 1), "&Drucken");
        const HMENU display = GetSubMenu(bar, 0);
        ASSERT_EQ(GetMenuItemCount(display), 3);
        // The three display items get consecutive ids from 2222. The print items start at 1111.
        for (int n = 0; n < 3; ++n) EXPECT_EQ(GetMenuItemID(display, n), 2222u + n);
        EXPECT_EQ(MenuText(display, 2), "Lizenz");
        const HMENU print = GetSubMenu(bar, 1);
        ASSERT_EQ(GetMenuItemCount(print), 2);
        EXPECT_EQ(GetMenuItemID(print, 0), 1111u);
        EXPECT_EQ(GetMenuItemID(print, 1), 1112u);
        EXPECT_EQ(MenuText(print, 1), "Bestellschein");
        // Both buttons must be enabled and have a real width when the options and a help file are
        // configured.
        for (int id : {104, 998}) {
            const HWND button = GetDlgItem(dialog, id);
            EXPECT_TRUE(IsWindowEnabled(button)) << id;
            EXPECT_GT(WindowRect(button).Width(), 0) << id;
        }
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kTargetDirectoryControl)));
        // The dialog went to the top of the screen, centred.
        const RECT w = WindowRect(dialog);
        EXPECT_EQ(w.top, 0);
        // The window is centred on a 530-pixel client width, the same width the layout test uses
        // when no wider bitmap is present.
        EXPECT_EQ(w.left, gdi::kScreenWidth / 2 - 530 / 2);
        // The menus' commands reach their services (the viewer, the print question) and leave
        // the dialog open.
        EXPECT_TRUE(automation_.ChooseMenuItem(dialog, kFirstDisplayCommand + 2));
        // Chooses the third display item and the second print item. Pump then lets their queued
        // work run, which opens the viewer and asks the print question, before the dialog is
        // checked again.
        EXPECT_TRUE(automation_.ChooseMenuItem(dialog, kFirstPrintCommand + 1));
        automation_.Pump();
        EXPECT_TRUE(IsWindow(dialog));
        // There is no fourth display item, so choosing its command fails.
        EXPECT_FALSE(automation_.ChooseMenuItem(dialog, kFirstDisplayCommand + 3));
    });
    // Closing the dialog without installing ends with this exit code.
    EXPECT_EQ(code, kExitLeftBeforeInstall);
    EXPECT_EQ(viewers, 1);
    // The print question comes up inside the box of the viewer's missing file (nothing named
    // for item 3), so it is answered first.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Soll die Datei ausgedruckt werden ?",
                                               "Fehler beim \xD6"
                                               "ffnen von A:\\ !"}));
}

// English, options off, install directory locked: no menu bar, both buttons disabled and moved
// away, the target field visible but read-only.
TEST_F(MainDialogTest, HiddenOptionsAndHelpLockedTargetNoLayout) {
    machine_.Script(
        "[Allgemein]\nSetLanguage=ENG\n[InstallOptions]\nEnableOptions=0\n"
        "[Installation]\nEnableInstallDir=0\n");
    RunAndInspect("TESSARO_ALT", [&](HWND dialog) {
        EXPECT_TRUE(IsNull(GetMenu(dialog)));
        for (int id : {104, 998}) {
            const HWND button = GetDlgItem(dialog, id);
            EXPECT_FALSE(IsWindowEnabled(button)) << id;
            RECT r = WindowRect(button);
            POINT origin{0, 0};
            ClientToScreen(dialog, &origin);
            // Both RECTs are used as (x, y, width, height). The expected value means the button
            // sits at (-10, -10) in client coordinates with zero size, so it is neither seen nor
            // clickable.
            EXPECT_EQ((RECT{r.left - origin.x, r.top - origin.y, r.Width(), r.Height()}),
                      (RECT{-10, -10, 0, 0}))
                << id;
        }
        const HWND target = GetDlgItem(dialog, kTargetDirectoryControl);
        EXPECT_FALSE(IsWindowEnabled(target));
        EXPECT_TRUE(IsWindowVisible(target));
        // With no Zielverzeichnis key, the field shows the default target directory.
        EXPECT_EQ(automation_.ControlText(dialog, kTargetDirectoryControl), "C:\\PROGRAMM");
        // Neither menus nor bitmap: the template's place (12, 71) dialog units.
        const RECT w = WindowRect(dialog);
        // The template's (12, 71) dialog units map to 2 pixels per unit here: 12 × 2 = 24 and 71 ×
        // 2 = 142.
        EXPECT_EQ(w.left, 24);
        EXPECT_EQ(w.top, 142);
        // Tab never reaches the hidden buttons.
        HWND control = GetDlgItem(dialog, IDOK);
        // Tabs forward eight times from OK. Each stop must be a control other than the two hidden
        // buttons, so disabled buttons are out of the tab order.
        for (int i = 0; i < 8; ++i) {
            control = GetNextDlgTabItem(dialog, control, FALSE);
            EXPECT_NE(GetDlgCtrlID(control), 104);
            EXPECT_NE(GetDlgCtrlID(control), 998);
        }
    });
}

// One layout to check: the script that selects it and the size of the bitmap file written for it.
struct LayoutCase {
    const char* name;
    const char* script;
    int bitmapWidth;  // 0: no bitmap file
    int bitmapHeight;
    friend std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
        return out << c.name;
    }
};

class MainDialogLayoutTest : public MainDialogTest,
                             public ::testing::WithParamInterface<LayoutCase> {};

// Every control keeps its size and moves from its template place by the frame's border, up by
// 10 pixels, down by the bitmap's height and, under a wider bitmap, right by half the
// difference of the widths; the window stands centred at the top.
TEST_P(MainDialogLayoutTest, ControlsWhereTheFormulasPutThem) {
    // A worked case: with a 600-wide bitmap the window is 600 wide and every control moves right
    // by (600 − 530) / 2 = 35 pixels. With a 300 × 80 bitmap the controls only move down by 80.
    const LayoutCase& c = GetParam();
    if (c.bitmapWidth)
        machine_.File("disk1/INTRO.BMP", SolidBmp(c.bitmapWidth, c.bitmapHeight, 0, 128, 0));
    machine_.Script(c.script);
    automation_.OnMessageBox("Can't open", [&](HWND box) { automation_.Press(box, IDOK); });
    RunAndInspect("TESSARO", [&](HWND dialog) {
        const int clientWidth = 530;
        const bool widened = c.bitmapWidth > clientWidth;
        const RECT w = WindowRect(dialog);
        EXPECT_EQ(w.top, 0);
        // Only a widened window has a known width. Otherwise the window is compared with its own
        // width, so the check holds trivially.
        const int width = widened ? c.bitmapWidth : w.Width();
        EXPECT_EQ(w.left, gdi::kScreenWidth / 2 - (widened ? c.bitmapWidth : clientWidth) / 2);
        EXPECT_EQ(w.Width(), width);
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        const int menu = IsNull(GetMenu(dialog)) ? 0 : GetSystemMetrics(SM_CYMENU);
        // The frame's border is the distance from the window's corner to the client origin.
        // Vertically, the caption and, if present, the menu bar are taken out first.
        const int borderX = origin.x - w.left;
        const int borderY = origin.y - w.top - GetSystemMetrics(SM_CYCAPTION) - menu;
        const DialogTemplate* t = FindDialogTemplate(Session().instance, "TESSARO");
        ASSERT_NE(t, nullptr);
        for (const DialogItemTemplate& item : t->items) {
            const RECT r = WindowRect(GetDlgItem(dialog, item.id));
            // The disabled buttons are skipped because they sit at (-10, -10) with zero size, not
            // at their template places.
            if (!IsWindowEnabled(GetDlgItem(dialog, item.id))) continue;  // hidden buttons
            // Converts the template position to pixels and adds the border. When the bitmap is
            // wider than the client area, it also adds half the width difference.
            const int x = DialogUnitsToPixelsX(item.x) + borderX +
                          (widened ? (c.bitmapWidth - clientWidth) / 2 : 0);
            // Moves every control up by 10 pixels and down by the bitmap's height. A missing
            // bitmap counts as height 0.
            const int y = DialogUnitsToPixelsY(item.y) + borderY - 10 + c.bitmapHeight;
            EXPECT_EQ(r.left - origin.x, x) << item.id;
            EXPECT_EQ(r.top - origin.y, y) << item.id;
            EXPECT_EQ(r.Width(), DialogUnitsToPixelsX(item.cx)) << item.id;
        }
        if (c.bitmapWidth) {
            // The bitmap is drawn at the top of the client area, centred when narrower.
            const int left = widened ? 0 : (clientWidth - c.bitmapWidth) / 2;
            EXPECT_EQ(automation_.Pixel(dialog, left + 1, 1), RGB(0, 128, 0));
            RECT client;
            GetClientRect(dialog, &client);
            // The right edge is clipped to the client area. The pixel probed two inside it is
            // therefore always visible.
            const int right = std::min<int>(left + c.bitmapWidth, client.right);
            EXPECT_EQ(automation_.Pixel(dialog, right - 2, c.bitmapHeight - 2), RGB(0, 128, 0));
            if (!widened) {
                // Two pixels left of a centred bitmap must be white background. This shows the
                // bitmap was not stretched to the full width.
                EXPECT_EQ(automation_.Pixel(dialog, left - 2, 1), RGB(255, 255, 255));
            }
        }
    });
}

// MissingBitmap names a file that does not exist. Its "Can't open" box is acknowledged, and the
// layout must match the no-bitmap formulas with height 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MainDialogLayoutTest,
    ::testing::Values(
        LayoutCase{"MenuWithoutBitmap",
                   "[Allgemein]\nShowDatei=1\nMenu1_Title=Info\nMenu1_ItemCount=1\n"
                   "Menu1_Item1=Liesmich\n",
                   0, 0},
        LayoutCase{"NarrowBitmap", "[Allgemein]\nShowBitmap=1\n", 300, 80},
        LayoutCase{"WideBitmapWithMenu",
                   "[Allgemein]\nShowBitmap=1\nShowDruck=1\nMenu2_Title=Druck\n", 600, 40},
        LayoutCase{"MissingBitmap", "[Allgemein]\nShowBitmap=1\nBitmapName=NONE.BMP\n", 0, 0}),
    [](const auto& c) { return std::string(c.param.name); });

// The last log line at the time the box appears is the box's own entry, so it holds the exact file
// name reported.
TEST_F(MainDialogTest, MissingBitmapIsReportedAndLaidOutWithSizeZero) {
    machine_.Script("[Allgemein]\nShowBitmap=1\nBitmapName=X\\NONE.BMP\n");
    std::string text;
    automation_.OnMessageBox("NONE.BMP", [&](HWND box) {
        text = automation_.Log().Lines().back();
        automation_.Press(box, IDOK);
    });
    RunAndInspect("TESSARO", [](HWND dialog) { EXPECT_EQ(WindowRect(dialog).top, 0); });
    // The directory in the key is ignored: the file is looked for beside the installer.
    EXPECT_NE(text.find("A:\\\\NONE.BMP"), std::string::npos) << text;
}

// The total bar shows more than a plain truncated percentage: half of 2000000 bytes shows 51%, and
// 1990000 bytes, 99.5%, shows 100%.
TEST_F(MainDialogTest, TotalBarFromTheRunState) {
    machine_.Script("[Installation]\nInstallgroesse=2000000\n");
    RunAndInspect("TESSARO", [&](HWND dialog) {
        ui::MainDialog& main = *ui::TheMainDialog();
        // Installgroesse is read into BytesExpected when the dialog starts.
        EXPECT_EQ(main.Session().run.BytesExpected, 2000000);
        main.Session().run.BytesInstalled = 1000000;
        UpdateTotalBar();
        EXPECT_EQ(automation_.ControlText(dialog, kTotalBar), "51%");
        main.Session().run.BytesInstalled = 1990000;
        UpdateTotalBar();
        EXPECT_EQ(automation_.ControlText(dialog, kTotalBar), "100%");
    });
}

// With no run under way, Cancel ends the program without any message box in the log.
TEST_F(MainDialogTest, CancelWhileIdleEndsAtOnce) {
    machine_.Script("[Allgemein]\nSetLanguage=DEU\n");
    EXPECT_EQ(RunAndInspect("TESSARO", [](HWND) {}), kExitLeftBeforeInstall);
    for (const std::string& line : automation_.Log().Lines())
        EXPECT_EQ(line.find("\"event\":\"message\""), std::string::npos) << line;
}

// Three passes of the dialog. First, Cancel during a run, answered No. Second, Cancel again,
// answered Yes. Third, after Yes, a close from the system menu.
TEST_F(MainDialogTest, CancelDuringTheRunAsksString20) {
    machine_.Script("[Allgemein]\nSetLanguage=DEU\nMessageBoxTitel=Beispiel\n");
    int turn = 0;
    std::vector<std::string> questions;
    automation_.OnMessageBox("Installation ist noch nicht vollendet", [&](HWND box) {
        questions.push_back(automation_.Log().Lines().back());
        // The first question is answered No and every later one Yes, so the "go on" and "stop"
        // paths are both exercised in one run.
        automation_.Press(box, questions.size() == 1 ? IDNO : IDYES);
    });
    automation_.OnDialog("TESSARO", [&](HWND dialog) {
        const HWND cancel = GetDlgItem(dialog, IDCANCEL);
        switch (turn++) {
            case 0:
                Session().flags.InstallRunning = TRUE;
                automation_.Press(dialog, IDCANCEL);
                break;
            // After No, the cancel request stays unset and the button is usable again.
            case 1:  // No: the run goes on and Cancel works again
                EXPECT_TRUE(IsWindowEnabled(cancel));
                EXPECT_FALSE(Session().flags.CancelRequested);
                automation_.Press(dialog, IDCANCEL);
                break;
            // After Yes, only a stop is requested. The dialog stays open and Cancel is disabled so
            // it cannot be asked twice.
            case 2:  // Yes: the run is asked to stop; Cancel stays disabled
                EXPECT_FALSE(IsWindowEnabled(cancel));
                EXPECT_TRUE(Session().flags.CancelRequested);
                EXPECT_TRUE(IsWindow(dialog));
                // Now the close check agrees: the system menu's Close ends the program.
                PostMessage(dialog, WM_CLOSE, 0, 0);
                break;
            // A fourth pass means the close did not end the program. WM_CLOSE is posted again so
            // the test still finishes.
            default:
                ADD_FAILURE() << "the dialog stayed open";
                PostMessage(dialog, WM_CLOSE, 0, 0);
        }
    });
    EXPECT_EQ(machine_.Run(), kExitLeftBeforeInstall);
    EXPECT_EQ(turn, 3);
    ASSERT_EQ(questions.size(), 2u);
    // The whole log line is compared, including the caption taken from MessageBoxTitel and the
    // YESNO buttons.
    EXPECT_EQ(questions[0],
              R"({"event":"message","caption":"Beispiel","text":"Die Installation ist noch nicht )"
              R"(vollendet.\nSind Sie sicher, daß Sie das Installationsprogramm beenden wollen?",)"
              R"("buttons":"YESNO"})");
}

// While decompressing, Cancel is ignored: no question, and the button stays enabled. The second
// pass clears both flags so the next Cancel can end the program while idle.
TEST_F(MainDialogTest, CancelWhileDecompressingDoesNothing) {
    machine_.Script("[Allgemein]\nSetLanguage=ENG\n");
    int turn = 0;
    automation_.OnDialog("TESSARO_ALT", [&](HWND dialog) {
        if (turn++ == 0) {
            Session().flags.InstallRunning = TRUE;
            Session().run.Decompressing = TRUE;
            automation_.Press(dialog, IDCANCEL);
            return;
        }
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)));
        Session().run.Decompressing = FALSE;
        Session().flags.InstallRunning = FALSE;
        automation_.Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(machine_.Run(), kExitLeftBeforeInstall);
    EXPECT_EQ(turn, 2);
}

// Helpers that read the lamp colours at the centres of the rectangles the session keeps for the
// lamps.
class LampTest : public MainDialogTest {
  protected:
    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    // The colours of both lamps in two paints in a row.
    struct Paints {
        COLORREF copy[2];
        COLORREF decompress[2];
    };
    // Each round invalidates without erasing and then reads the centre pixels. The two readings
    // come from consecutive paints, which is where a blinking lamp differs.
    Paints PaintTwice(HWND dialog) {
        Paints p{};
        for (int i = 0; i < 2; ++i) {
            InvalidateRect(dialog, nullptr, FALSE);
            p.copy[i] = automation_.Pixel(dialog, Centre(Session().copyLampRect).x,
                                          Centre(Session().copyLampRect).y);
            p.decompress[i] = automation_.Pixel(dialog, Centre(Session().decompressLampRect).x,
                                                Centre(Session().decompressLampRect).y);
        }
        return p;
    }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A lamp alternates red and white between paints only while its condition holds. The copy lamp
// needs a running install that is not decompressing. The decompression lamp needs decompression.
TEST_F(LampTest, RedOnAlternatePaintsWhileTheirConditionHolds) {
    machine_.Script(
        "[Allgemein]\nSetLanguage=DEU\nShowDatei=1\nMenu1_Title=Info\nRot=0\nGruen=0\nBlau=128\n");
    RunAndInspect("TESSARO", [&](HWND dialog) {
        ui::MainDialog& main = *ui::TheMainDialog();
        Paints idle = PaintTwice(dialog);
        EXPECT_EQ(idle.copy[0], kWhite);
        EXPECT_EQ(idle.copy[1], kWhite);
        EXPECT_EQ(idle.decompress[0], kWhite);
        EXPECT_EQ(idle.decompress[1], kWhite);

        Session().flags.InstallRunning = TRUE;
        const Paints copying = PaintTwice(dialog);
        EXPECT_NE(copying.copy[0], copying.copy[1]);
        EXPECT_TRUE(copying.copy[0] == kRed || copying.copy[1] == kRed);
        EXPECT_TRUE(copying.copy[0] == kWhite || copying.copy[1] == kWhite);
        EXPECT_EQ(copying.decompress[0], kWhite);
        EXPECT_EQ(copying.decompress[1], kWhite);

        // InstallRunning stays set, yet the copy lamp turns steady white. Decompression takes the
        // blinking over from copying.
        main.Session().run.Decompressing = TRUE;
        const Paints unpacking = PaintTwice(dialog);
        EXPECT_EQ(unpacking.copy[0], kWhite);
        EXPECT_EQ(unpacking.copy[1], kWhite);
        EXPECT_NE(unpacking.decompress[0], unpacking.decompress[1]);
        EXPECT_TRUE(unpacking.decompress[0] == kRed || unpacking.decompress[1] == kRed);

        // The background brush from Rot, Gruen and Blau.
        EXPECT_EQ(automation_.Pixel(dialog, 2, 2), RGB(0, 0, 128));

        // The timer moves the lamps on only while the disks are walked.
        RECT update;
        // With nothing invalid beforehand, the timer alone must invalidate exactly the union of
        // both lamp rectangles.
        ValidateRect(dialog, nullptr);
        SendMessage(dialog, WM_TIMER, ui::kLampTimer, 0);
        ASSERT_TRUE(GetUpdateRect(dialog, &update, FALSE));
        EXPECT_EQ(update, platform::Union(Session().copyLampRect, Session().decompressLampRect));
        ValidateRect(dialog, nullptr);
        Session().flags.InstallRunning = FALSE;
        main.Session().run.Decompressing = FALSE;
        // With both flags cleared, the timer leaves nothing to repaint.
        SendMessage(dialog, WM_TIMER, ui::kLampTimer, 0);
        EXPECT_FALSE(GetUpdateRect(dialog, &update, FALSE));
    });
}

// Each colour part is reduced modulo 256: 300 gives 44, 256 gives 0 and 384 gives 128.
TEST_F(MainDialogTest, BackgroundColourPartsTakenModulo256) {
    machine_.Script("[Allgemein]\nRot=300\nGruen=256\nBlau=384\n");
    RunAndInspect("TESSARO", [&](HWND dialog) {
        EXPECT_EQ(automation_.Pixel(dialog, 2, 2), RGB(44, 0, 128));
    });
}

// The window class the template names carries the program's icon, whose pixels are the drawing's.
TEST_F(MainDialogTest, WindowClassOfTheTemplateWithTheIconTessaro) {
    machine_.Script("[Allgemein]\nSetLanguage=ENG\n");
    RunAndInspect("TESSARO_ALT", [&](HWND dialog) {
        // The dialog's class name equals the template name.
        char name[32] = {};
        GetClassName(dialog, name, sizeof name);
        EXPECT_STREQ(name, "TESSARO_ALT");
        const HICON icon = LoadIcon(Session().instance, "TESSARO");
        ASSERT_FALSE(IsNull(icon));
        WNDCLASS wc;
        ASSERT_TRUE(GetClassInfo(Session().instance, "TESSARO_ALT", &wc));
        // The class uses the default dialog procedure and the extra bytes dialogs need, and
        // carries the same icon handle LoadIcon returns.
        EXPECT_EQ(wc.hIcon, icon);
        EXPECT_EQ(wc.lpfnWndProc, DefDlgProc);
        EXPECT_EQ(wc.cbWndExtra, DLGWINDOWEXTRA);
        EXPECT_EQ(GetClassWord(dialog, GCW_HICON), HandleWord(icon));

        // The icon is drawn at (4, 4) on a green 40 × 40 surface. Where the drawing's character
        // has no colour, the icon is transparent and the green shows through.
        gdi::RasterSurface surface(40, 40);
        surface.FillRect({0, 0, 40, 40}, RGB(0, 255, 0));
        const HDC dc = gdi::CreateSurfaceDC(surface, {0, 0}, {0, 0, 40, 40});
        ASSERT_TRUE(DrawIcon(dc, 4, 4, icon));
        DeleteDC(dc);
        const IconImage& image = resources::TessaroIcon();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Compares the icon pixel by pixel against the 32 × 32 drawing, so any change to
                // the drawing or to the icon resource shows here.
                const char c = image.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                ASSERT_EQ(surface.GetPixel(x + 4, y + 4),
                          resources::IconColour(c).value_or(RGB(0, 255, 0)))
                    << x << "," << y;
            }
    });
}

// The response table answers the messages and commands the main dialog handles, and no others:
// those take the application base's default course.
TEST(MainDialogResponsesTest, AnswersItsMessagesAndCommandsOnly) {
    // Looks up handlers by kind and id. A null result means the message takes the default course.
    const ResponseTable& table = MainDialog::Responses();
    using Kind = ResponseTable::Kind;
    for (UINT message : {WM_INITDIALOG, WM_PAINT, WM_TIMER, WM_COMMAND, WM_CLOSE, WM_SYSCOLORCHANGE,
                         MM_MCINOTIFY, WM_QUERYNEWPALETTE, WM_PALETTECHANGED, WM_PALETTEISCHANGING,
                         WM_DDE_ACK, WM_DDE_TERMINATE})
        EXPECT_NE(table.Find(Kind::Message, message), nullptr) << message;
    for (UINT message : {WM_DESTROY, WM_SIZE, WM_ERASEBKGND, WM_CTLCOLOR, WM_DDE_DATA})
        EXPECT_EQ(table.Find(Kind::Message, message), nullptr) << message;
    // Commands 1 and 2 are IDOK and IDCANCEL, and 104 and 998 are the two buttons. The menu ids
    // 1111 and 2222 are not listed, nor are the other ids checked.
    for (UINT id : {1, 2, 104, 998}) EXPECT_NE(table.Find(Kind::Command, id), nullptr) << id;
    for (UINT id : {103, 105, 106, 666, 1111, 2222})
        EXPECT_EQ(table.Find(Kind::Command, id), nullptr) << id;
}

// A language, the template that language opens, and the snapshot's file name.
struct SnapshotCase {
    const char* language;
    const char* templateName;
    const char* file;
};

class MainDialogSnapshotTest : public MainDialogTest,
                               public ::testing::WithParamInterface<SnapshotCase> {};

// Writes snapshots/tessaro_main_<language>.png into the build folder for a person to look at.
TEST_P(MainDialogSnapshotTest, PictureOfTheMainDialog) {
    // A 400 × 60 bitmap is narrower than the client area, so the picture shows it centred above
    // the controls.
    machine_.File("disk1/INTRO.BMP", SolidBmp(400, 60, 0, 0, 128));
    machine_.Script(std::string("[Allgemein]\nSetLanguage=") + GetParam().language +
                    "\nFensterTitel=Beispiel 1.0\nShowBitmap=1\nShowDatei=1\nMenu1_Title=Info\n"
                    "Menu1_ItemCount=1\nMenu1_Item1=Liesmich\nRot=192\nGruen=192\nBlau=192\n"
                    "[InstallOptions]\nEnableOptions=1\n[Installation]\nHilfedatei=X.HLP\n");
    const auto folder = std::filesystem::path(KIT_BINARY_DIR) / "snapshots";
    const auto path = folder / GetParam().file;
    std::filesystem::create_directories(folder);
    // The old picture is removed so the existence check at the end proves this run wrote it.
    std::filesystem::remove(path);
    RunAndInspect(GetParam().templateName, [&](HWND dialog) {
        // Sets a run state for the picture: InstallRunning lights the lamp, the bars are moved
        // part-way and a current file is shown.
        Session().flags.InstallRunning = TRUE;
        SendDlgItemMessage(dialog, kCurrentFileBar, WM_USER, 40, 0);
        SendDlgItemMessage(dialog, kTotalBar, WM_USER, 12, 0);
        SetDlgItemText(dialog, kCurrentFileControl, "C:\\PROGRAMM\\BEISPIEL.EXE");
        InvalidateRect(dialog, nullptr, TRUE);
        ASSERT_TRUE(automation_.SaveSnapshot(dialog, path));
        const gdi::RasterSurface* surface = automation_.Surface(dialog);
        ASSERT_NE(surface, nullptr);
        // The captured surface is as wide as the whole window, frame included, not just the client
        // area.
        EXPECT_EQ(surface->Width(), WindowRect(dialog).Width());
        // Cleared again so the fixture's Cancel ends the program without the
        // unfinished-installation question.
        Session().flags.InstallRunning = FALSE;
    });
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Test names are taken from the language code, one picture per language.
INSTANTIATE_TEST_SUITE_P(Languages, MainDialogSnapshotTest,
                         ::testing::Values(SnapshotCase{"DEU", "TESSARO", "tessaro_main_deu.png"},
                                           SnapshotCase{"ENG", "TESSARO_ALT",
                                                        "tessaro_main_enu.png"}),
                         [](const auto& c) { return std::string(c.param.language); });

}  // namespace
}  // namespace installer::testing
