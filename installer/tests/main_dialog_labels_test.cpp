// The main dialog's painted labels and lamps in every arrangement (menu bar or not, bitmap or not,
// both languages): none lies on a control or under the bitmap, and each arrangement leaves a
// picture in snapshots/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "installer/resources/installer_resources.h"
#include "installer/state/ids.h"
#include "installer/state/program.h"
#include "installer/tests/bmp_file.h"
#include "installer/ui/main_dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/window_geometry.h"
#include "testkit/tessaro/main_dialog_fixture.h"

using installer::ui::MainPaintGeometry;
using testkit::tessaro::MainDialogTest;
using testkit::tessaro::WindowRect;

namespace installer::testing {
namespace {

// One way to set up the main dialog for the label test. The name labels the test case and its
// snapshot file. bitmapHeight is also the lowest row the bitmap covers, so no painted part may
// start above it.
struct Arrangement {
    const char* name;
    const char* language;  // DEU or ENG
    bool menu;
    int bitmapWidth;  // 0: no bitmap
    int bitmapHeight;
    friend std::ostream& operator<<(std::ostream& out, const Arrangement& a) {
        return out << a.name;
    }
};

// Builds the INSTALL.INI text for an arrangement. The menu bar comes from ShowDatei with one menu.
// ShowBitmap is set whenever a bitmap width is given, and the test writes INTRO.BMP itself.
// EnableOptions and Hilfedatei are always set, the same keys with which the menu test finds both
// buttons enabled and wide, so every arrangement has its full set of controls.
std::string Script(const Arrangement& a) {
    std::string script = std::string("[Allgemein]\nSetLanguage=") + a.language +
                         "\nFensterTitel=Beispiel 1.0\nRot=192\nGruen=192\nBlau=192\n";
    if (a.menu)
        script += "ShowDatei=1\nMenu1_Title=Info\nMenu1_ItemCount=1\nMenu1_Item1=Liesmich\n";
    if (a.bitmapWidth) script += "ShowBitmap=1\n";
    return script + "[InstallOptions]\nEnableOptions=1\n[Installation]\nHilfedatei=X.HLP\n";
}

// Something painted: a label's letters (its cell down to the base line) or a lamp.
struct Painted {
    std::string what;
    RECT box;
};

// Collects the boxes the main dialog paints, using the geometry the dialog computes for this DC.
// Each label's box starts at its point and is as wide as the loaded text's extent and as tall as
// the font's ascent. The lamps' rectangles are taken as the geometry gives them. The DC is
// released before returning because GetDC took it.
std::vector<Painted> PaintedParts(HWND dialog) {
    const HDC dc = GetDC(dialog);
    const MainPaintGeometry g = ui::TheMainDialog()->PaintGeometry(dc);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    std::vector<Painted> parts;
    const auto label = [&](UINT id, POINT at) {
        const std::string text =
            resources::LoadInstallerString(ui::TheMainDialog()->Session(), id, 19);
        // GetTextExtent returns the width in the low word and the height in the high word, so
        // LOWORD keeps only the width.
        const int width = LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
        // The height stops at tmAscent, the base line. Descenders therefore do not count as
        // overlap with a control below.
        parts.push_back(
            {"label \"" + text + "\"", RECT{at.x, at.y, at.x + width, at.y + metrics.tmAscent}});
    };
    label(kStrInstallingIn, g.installingIn);
    label(kStrFileLabel, g.file);
    label(kStrCurrentFile, g.currentFile);
    label(kStrTotal, g.total);
    label(kStrCopying, g.copying);
    label(kStrDecompressing, g.decompressing);
    parts.push_back({"copy lamp", g.copyLamp});
    parts.push_back({"decompression lamp", g.decompressLamp});
    ReleaseDC(dialog, dc);
    return parts;
}

// The controls that can be seen, with their rectangles in the dialog's client coordinates.
std::vector<std::pair<int, RECT>> VisibleControls(HWND dialog) {
    // The client origin in screen coordinates. Subtracting it turns each child's screen rectangle
    // into client coordinates, the same space the painted boxes use.
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    std::vector<std::pair<int, RECT>> controls;
    // Walks every child in window order, from GW_CHILD through GW_HWNDNEXT, until no next window
    // is returned.
    for (HWND c = GetWindow(dialog, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT)) {
        const RECT r = platform::Offset(WindowRect(c), -origin.x, -origin.y);
        // Hidden controls and controls with an empty rectangle are skipped. A zero-size button
        // moved off the client area could otherwise never intersect anything, and it would still
        // count toward the minimum.
        if (IsWindowVisible(c) && !r.IsEmpty()) controls.emplace_back(GetDlgCtrlID(c), r);
    }
    return controls;
}

// Combines the main dialog fixture with an Arrangement parameter.
class MainDialogLabelTest : public MainDialogTest,
                            public ::testing::WithParamInterface<Arrangement> {};

TEST_P(MainDialogLabelTest, LabelsAndLampsLieBesideTheControlsAndBelowTheBitmap) {
    const Arrangement& a = GetParam();
    // The bitmap file is written only when the arrangement has one. It is a solid colour of the
    // given size, so its height sets where the controls move to.
    if (a.bitmapWidth)
        machine_.File("disk1/INTRO.BMP", SolidBmp(a.bitmapWidth, a.bitmapHeight, 0, 0, 128));
    machine_.Script(Script(a));
    // The picture goes to a fixed folder in the build tree. Removing the old file first means a
    // failed save cannot leave an earlier run's picture looking current.
    const auto folder = std::filesystem::path(KIT_BINARY_DIR) / "snapshots";
    std::filesystem::create_directories(folder);
    const auto picture = folder / ("tessaro_main_" + std::string(a.name) + ".png");
    std::filesystem::remove(picture);
    // English scripts open the TESSARO_ALT template and German ones open TESSARO, so the inspector
    // waits for the matching dialog name.
    RunAndInspect(std::string(a.language) == "ENG" ? "TESSARO_ALT" : "TESSARO", [&](HWND dialog) {
        // The menu bar must exist exactly when the arrangement asks for one, or the layout being
        // checked is not the intended one.
        ASSERT_EQ(!IsNull(GetMenu(dialog)), a.menu);
        RECT client;
        GetClientRect(dialog, &client);
        const std::vector<std::pair<int, RECT>> controls = VisibleControls(dialog);
        // Requires enough visible controls that the overlap checks below cannot pass just because
        // nothing is there.
        ASSERT_GE(controls.size(), 8u);
        for (const Painted& part : PaintedParts(dialog)) {
            // The intersection equals the box only when the box lies wholly inside the client
            // rectangle.
            EXPECT_EQ(platform::Intersect(part.box, client), part.box)
                << part.what << " runs out of the client area";
            if (a.bitmapHeight) {
                // The bitmap is drawn from the top of the client area. Any part starting above its
                // height would be covered by it.
                EXPECT_GE(part.box.top, a.bitmapHeight) << part.what << " lies under the bitmap";
            }
            // Each painted box is checked against every visible control, and the message names
            // both positions so an overlap can be found in the picture.
            for (const auto& [id, r] : controls)
                EXPECT_TRUE(platform::Intersect(part.box, r).IsEmpty())
                    << part.what << " at (" << part.box.left << ", " << part.box.top
                    << ") lies on control " << id << " at (" << r.left << ", " << r.top << ")";
        }
        // The picture during a run: the bars under way, a file name, the copy lamp lit.
        Session().flags.InstallRunning = TRUE;
        // BlinkPhase is set together with InstallRunning so the copy lamp is painted in its lit
        // phase in the saved picture.
        ui::TheMainDialog()->BlinkPhase = TRUE;
        // WM_USER moves the progress bars, so the picture shows them part-way, as during a run.
        SendDlgItemMessage(dialog, kCurrentFileBar, WM_USER, 40, 0);
        SendDlgItemMessage(dialog, kTotalBar, WM_USER, 12, 0);
        SetDlgItemText(dialog, kCurrentFileControl, "C:\\PROGRAMM\\BEISPIEL.EXE");
        // Erasing the whole dialog makes the snapshot show a complete fresh paint with the new bar
        // values and file name.
        InvalidateRect(dialog, nullptr, TRUE);
        EXPECT_TRUE(automation_.SaveSnapshot(dialog, picture));
        // InstallRunning is reset before the fixture closes the dialog. While it is set, Cancel
        // asks whether to end the unfinished installation instead of closing.
        Session().flags.InstallRunning = FALSE;
    });
}

// The wide cases use 600 pixels, wider than the 530-pixel client area, so both the centred and the
// widened layouts are covered, with and without a menu, in both languages.
INSTANTIATE_TEST_SUITE_P(Arrangements, MainDialogLabelTest,
                         ::testing::Values(Arrangement{"plain_deu", "DEU", false, 0, 0},
                                           Arrangement{"plain_enu", "ENG", false, 0, 0},
                                           Arrangement{"menu_deu", "DEU", true, 0, 0},
                                           Arrangement{"bitmap_deu", "DEU", false, 300, 80},
                                           Arrangement{"wide_bitmap_enu", "ENG", false, 600, 40},
                                           Arrangement{"menu_bitmap_deu", "DEU", true, 300, 80},
                                           Arrangement{"menu_wide_bitmap_enu", "ENG", true, 600,
                                                       40}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace installer::testing
