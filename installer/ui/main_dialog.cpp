/*
 * Runs the installer's main dialog. The constructor records the installer's directory, and
 * WM_INITDIALOG loads the setup script and builds the brushes, menus, intro bitmap and layout from
 * it. The paint and timer handlers then draw the labels and blink the two lamps. The response
 * table sends each message or command to one handler: buttons and menu items go to the command
 * entries of main_dialog_commands.h, DDE goes to HandleDdeMessage, and video and palette messages
 * go to the presentation code. Handlers share the session, which holds the run state, the script
 * and the lamp rectangles painted last. Painting relies on the script and brushes that
 * WM_INITDIALOG set up.
 */
#include "installer/ui/main_dialog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "installer/resources/installer_resources.h"
#include "installer/script/script_values.h"
#include "installer/script/setup_script.h"
#include "installer/state/install_session.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/main_dialog_view.h"
#include "installer/ui/presentation/presentation.h"
#include "percentbar/percentbar.h"
#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/machine/stand_in_libraries.h"
#include "platform/user/dialog.h"
#include "platform/user/environment.h"
#include "platform/user/icon.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/paint.h"
#include "platform/user/tapplication.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace installer::ui {

namespace {

// The module's full path, at most `limit` characters; the buffer has one more byte for the
// terminator. GetModuleFileName returns the count it copied, and the string is cut to that count,
// so a failure (0) gives an empty string.
std::string ModuleFileName(HINSTANCE instance, int limit) {
    std::string path(static_cast<std::size_t>(limit) + 1, '\0');
    path.resize(static_cast<std::size_t>(GetModuleFileName(instance, path.data(), limit + 1)));
    return path;
}

// The window's rectangle in screen coordinates, as a value.
RECT ScreenRect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

// The height of the window's menu bar: 0 when it has none.
int MenuBarHeight(HWND hwnd) {
    return IsNull(GetMenu(hwnd)) ? 0 : GetSystemMetrics(SM_CYMENU);
}

}  // namespace

// Null when there is no application object, or when its main window is not a MainDialog.
MainDialog* TheMainDialog() {
    TApplication* app = TApplication::Current();
    return app ? dynamic_cast<MainDialog*>(app->MainWindow.get()) : nullptr;
}

// Does nothing while no main dialog exists.
void UpdateTotalBar() {
    if (MainDialog* main = TheMainDialog()) {
        MainDialogView view(*main);
        engine::UpdateTotalBar(view, main->Session().run);
    }
}

MainDialog::MainDialog(InstallSession& session)
    : TDialog(nullptr, session.dialogTemplateNames.MainDialog), session_(session) {
    // Importing this binds the percent-bar library, whose class the template names.
    PERCENTBARGETVERSION();
    // The directory is the path up to, not including, its last backslash; for example,
    // C:\SETUP\SETUP.EXE gives C:\SETUP. A path without any backslash is kept whole.
    std::string path = ModuleFileName(session_.instance, kInstallerDirectoryMax);
    const std::size_t slash = path.rfind('\\');
    session_.run.InstallerDirectory = slash == std::string::npos ? path : path.substr(0, slash);
}

// Each brush is deleted only if WM_INITDIALOG created it. The timer is killed only while the
// window still exists. Clearing mainWindow tells the session's other users that the dialog is
// gone.
MainDialog::~MainDialog() {
    if (!IsNull(BackgroundBrush)) DeleteObject(BackgroundBrush);
    if (!IsNull(LampBrush)) DeleteObject(LampBrush);
    if (IsWindow(HWindow)) KillTimer(HWindow, kLampTimer);
    presentation::FreeIntroBitmap(session_.bitmap);
    session_.mainWindow = {};
}

// Built once and chained to TDialog's table. Both DDE messages share one handler, which tells them
// apart by the message number.
const ResponseTable& MainDialog::Responses() {
    static const ResponseTable table(
        &TDialog::Responses(),
        {
            OnMessage(WM_INITDIALOG, &MainDialog::WMInitDialog),
            OnMessage(WM_PAINT, &MainDialog::WMPaint),
            OnMessage(WM_TIMER, &MainDialog::WMTimer),
            OnMessage(WM_COMMAND, &MainDialog::WMCommand),
            OnMessage(WM_CLOSE, &MainDialog::WMClose),
            OnCommand(IDOK, &MainDialog::CmOk),
            OnCommand(IDCANCEL, &MainDialog::CmCancel),
            OnCommand(kOptionsButton, &MainDialog::CmOptions),
            OnCommand(kHelpButton, &MainDialog::CmHelp),
            OnMessage(WM_SYSCOLORCHANGE, &MainDialog::WMSysColorChange),
            OnMessage(MM_MCINOTIFY, &MainDialog::MMMciNotify),
            OnMessage(WM_QUERYNEWPALETTE, &MainDialog::WMQueryNewPalette),
            OnMessage(WM_PALETTECHANGED, &MainDialog::WMPaletteChanged),
            OnMessage(WM_PALETTEISCHANGING, &MainDialog::WMPaletteIsChanging),
            OnMessage(WM_DDE_ACK, &MainDialog::WMDde),
            OnMessage(WM_DDE_TERMINATE, &MainDialog::WMDde),
        });
    return table;
}

void MainDialog::GetWindowClass(WNDCLASS& wndClass) {
    TDialog::GetWindowClass(wndClass);
    // The icon is loaded from the same instance that the window class names.
    wndClass.hIcon = LoadIcon(wndClass.hInstance, resources::kIconName);
}

void MainDialog::WMInitDialog(TMessage&) {
    const HWND hwnd = HWindow;
    // The script comes first, because every later step reads it.
    script::LoadSetupScript(session_, hwnd);
    const SetupScriptRecord& s = session_.Script();
    RunState& run = session_.run;
    if (session_.Ctl3dLoaded()) {
        if (auto subclass = reinterpret_cast<Ctl3dSubclassDlgExProc>(
                GetProcAddress(session_.ctl3dLibrary, "CTL3DSUBCLASSDLGEX")))
            subclass(hwnd, 0xFFFF);
    }
    // Each script colour value is taken modulo 256 into one byte of the colour; for example, 300
    // becomes 44.
    BackgroundBrush =
        CreateSolidBrush(RGB(static_cast<BYTE>(s.Rot % 256), static_cast<BYTE>(s.Gruen % 256),
                             static_cast<BYTE>(s.Blau % 256)));
    LampBrush = CreateSolidBrush(RGB(255, 0, 0));
    run.BytesExpected = s.Installgroesse;
    run.TargetDirectory = s.Zielverzeichnis;
    SetDlgItemText(hwnd, kTargetDirectoryControl, run.TargetDirectory.c_str());
    const std::string program = ModuleFileName(session_.instance, 149);
    // Drive number from the program path's first letter, uppercased: a path starting with c gives
    // 2. An empty path gives 0.
    run.SourceDrive =
        program.empty() ? 0 : static_cast<UINT>(codepage::AnsiUpperChar(program[0]) - 'A');
    session_.mainWindow = hwnd;
    SetWindowText(hwnd, s.FensterTitel.c_str());

    // The menus are built before any layout, so that LayOut's MenuBarHeight counts the new bar.
    // Without a bitmap, LayOut(false) runs here; with one, LayOut(true) runs below instead.
    if (s.ShowDatei || s.ShowDruck) {
        BuildMenus();
        if (!s.ShowBitmap) LayOut(false);
    }
    if (s.ShowBitmap) {
        const std::string directory =
            script::ProgramDirectory(ModuleFileName(session_.instance, 79));
        const std::string path = script::FileBesideInstaller(directory, s.BitmapName);
        if (presentation::LoadIntroBitmap(session_.bitmap, path.c_str(), BitmapHeight, BitmapWidth))
            InvalidateRect(hwnd, nullptr, FALSE);
        // Runs even when loading the bitmap fails.
        LayOut(true);
    }
    // Fires every 500 ms; WMTimer then repaints the lamps while an install runs.
    SetTimer(hwnd, kLampTimer, kLampInterval, nullptr);
    // Absent options or help leave their buttons hidden and disabled.
    if (!s.EnableOptions) HideButton(kOptionsButton);
    if (s.Hilfedatei.empty()) HideButton(kHelpButton);
    if (!s.EnableInstallDir) EnableWindow(GetDlgItem(hwnd, kTargetDirectoryControl), FALSE);
}

// Each popup shows at most kMenuItemsMax items. Item n gets the command id firstId + n, which
// WMCommand maps back to n.
void MainDialog::BuildMenus() {
    const SetupScriptRecord& s = session_.Script();
    const HMENU bar = CreateMenu();
    const auto addPopup = [&](const std::string* items, WORD count, UINT firstId,
                              const std::string& title) {
        const HMENU popup = CreatePopupMenu();
        const int shown = std::min<int>(count, kMenuItemsMax);
        for (int n = 0; n < shown; ++n)
            AppendMenu(popup, MF_STRING, static_cast<UINT>(firstId + n),
                       items[static_cast<std::size_t>(n)].c_str());
        AppendMenu(bar, MF_POPUP, HandleWord(popup), title.c_str());
    };
    if (s.ShowDatei) addPopup(s.Menu1_Item, s.Menu1_ItemCount, kFirstDisplayCommand, s.Menu1_Title);
    if (s.ShowDruck) addPopup(s.Menu2_Item, s.Menu2_ItemCount, kFirstPrintCommand, s.Menu2_Title);
    SetMenu(HWindow, bar);
    DrawMenuBar(HWindow);
}

// The window is moved first, then each child is placed by PlaceControl from its own screen
// rectangle and the new placement. Children with ids outside 1 to 998 keep their places.
void MainDialog::LayOut(bool withBitmap) {
    RECT client;
    GetClientRect(HWindow, &client);
    MainLayoutInput in;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.clientWidth = client.Width();
    in.clientHeight = client.Height();
    in.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    in.menuHeight = MenuBarHeight(HWindow);
    in.bitmapWidth = static_cast<int>(BitmapWidth);
    in.bitmapHeight = static_cast<int>(BitmapHeight);
    in.withBitmap = withBitmap;
    const MainWindowPlacement p = PlaceMainWindow(in);
    MoveWindow(HWindow, p.left, p.top, p.width, p.height, TRUE);
    for (HWND c = GetWindow(HWindow, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(c);
        if (id < 1 || id > 998) continue;
        const RECT r = ScreenRect(c);
        const POINT at = PlaceControl(in, p, r);
        MoveWindow(c, at.x, at.y, r.Width(), r.Height(), TRUE);
    }
}

// The button is disabled and also moved off the client area with zero size, so it can neither be
// seen nor clicked.
void MainDialog::HideButton(int id) {
    const HWND button = GetDlgItem(HWindow, id);
    EnableWindow(button, FALSE);
    MoveWindow(button, -10, -10, 0, 0, FALSE);
}

void MainDialog::WMPaint(TMessage&) {
    const SetupScriptRecord& s = session_.Script();
    RECT client;
    GetClientRect(HWindow, &client);
    int bitmapLeft = 0;
    // A bitmap narrower than the client area is centred: with a client width of 640 and a bitmap
    // width of 400, it starts at 120.
    if (s.ShowBitmap && static_cast<int>(BitmapWidth) < client.Width())
        bitmapLeft = (client.Width() - static_cast<int>(BitmapWidth)) / 2;

    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(HWindow, &ps);
    // The brush fills only when Ctl3d is absent. The rectangle runs from -1 to one past the edges,
    // so its outline falls outside the client area.
    if (!session_.Ctl3dLoaded()) {
        const HBRUSH old = SelectObject(dc, BackgroundBrush);
        Rectangle(dc, -1, -1, client.right + 1, client.bottom + 1);
        SelectObject(dc, old);
    }
    SetBkMode(dc, TRANSPARENT);
    // Each label is loaded with a limit of 19 characters.
    const auto text = [&](UINT id) { return resources::LoadInstallerString(session_, id, 19); };
    const std::string installingIn = text(kStrInstallingIn), file = text(kStrFileLabel),
                      currentFile = text(kStrCurrentFile), total = text(kStrTotal),
                      copying = text(kStrCopying), decompressing = text(kStrDecompressing);

    const MainPaintGeometry g = PaintGeometry(dc);

    const auto out = [&](POINT at, const std::string& t) {
        TextOut(dc, at.x, at.y, t.c_str(), static_cast<int>(t.size()));
    };
    out(g.installingIn, installingIn);
    out(g.file, file);
    out(g.currentFile, currentFile);
    out(g.total, total);
    out(g.copying, copying);

    const HBRUSH white = HandleCast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const auto lamp = [&](const RECT& box, bool lit) {
        const HBRUSH old = SelectObject(dc, lit ? LampBrush : white);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        SelectObject(dc, old);
    };
    // At most one lamp is lit in a phase: the copy lamp while the install runs and nothing is
    // decompressing, the decompress lamp while decompressing.
    const bool unpacking = session_.run.Decompressing != FALSE;
    lamp(g.copyLamp, BlinkPhase && !unpacking && session_.flags.InstallRunning);
    // The lamp rectangles are kept in the session so that WMTimer can repaint just those.
    session_.copyLampRect = g.copyLamp;
    out(g.decompressing, decompressing);
    lamp(g.decompressLamp, BlinkPhase && unpacking);
    session_.decompressLampRect = g.decompressLamp;
    // Each paint flips the phase, so the lamps blink once per two timer repaints.
    BlinkPhase = !BlinkPhase;

    if (s.ShowBitmap) presentation::DrawIntroBitmap(session_.bitmap, dc, bitmapLeft, 0);
    EndPaint(HWindow, &ps);
}

MainPaintGeometry MainDialog::PaintGeometry(HDC dc) const {
    const auto text = [&](UINT id) { return resources::LoadInstallerString(session_, id, 19); };
    const std::string file = text(kStrFileLabel), decompressing = text(kStrDecompressing);
    MainPaintInput in;
    in.window = ScreenRect(HWindow);
    in.totalBar = ScreenRect(GetDlgItem(HWindow, kTotalBar));
    in.targetField = ScreenRect(GetDlgItem(HWindow, kTargetDirectoryControl));
    in.currentFile = ScreenRect(GetDlgItem(HWindow, kCurrentFileControl));
    in.currentFileFrame = ScreenRect(GetDlgItem(HWindow, kCurrentFileFrame));
    in.totalFrame = ScreenRect(GetDlgItem(HWindow, kTotalFrame));
    // The labels go by the client area as it is: a menu bar's height counts only when there is
    // one (counted always, a dialog without menus drew its labels over its controls).
    in.captionAndMenu = GetSystemMetrics(SM_CYCAPTION) + MenuBarHeight(HWindow);
    // The height comes from the extent of at most the first 5 characters of the file label, packed
    // in the high word; the width of the decompressing label is in the low word.
    in.textHeight =
        HIWORD(GetTextExtent(dc, file.c_str(), std::min<int>(5, static_cast<int>(file.size()))));
    in.decompressingTextWidth =
        LOWORD(GetTextExtent(dc, decompressing.c_str(), static_cast<int>(decompressing.size())));
    return MainPaintLayout(in);
}

void MainDialog::WMTimer(TMessage&) {
    // Outside an install run, the lamps keep the state they were painted in last.
    if (!session_.flags.InstallRunning) return;
    InvalidateRect(HWindow, &session_.copyLampRect, FALSE);
    InvalidateRect(HWindow, &session_.decompressLampRect, FALSE);
}

void MainDialog::WMCommand(TMessage& msg) {
    const WPARAM id = msg.WParam;
    // The print range is tested before the display range. Every command, menu or not, then goes on
    // to default processing.
    if (id >= kFirstPrintCommand && id < kFirstPrintCommand + kMenuItemsMax)
        PrintMenuFile(*this, id - kFirstPrintCommand);
    else if (id >= kFirstDisplayCommand && id < kFirstDisplayCommand + kMenuItemsMax)
        ShowMenuFile(*this, id - kFirstDisplayCommand);
    // On to the buttons, by their ids.
    DefaultProcessing(msg);
}

void MainDialog::CmOk(TMessage&) {
    StartInstallRun(*this);
}

void MainDialog::CmCancel(TMessage&) {
    // Cancel is ignored while decompressing. Otherwise the button is disabled first, so that a
    // second click cannot close again.
    if (session_.run.Decompressing) return;
    EnableWindow(GetDlgItem(HWindow, IDCANCEL), FALSE);
    CloseWindow(IDCANCEL);
}

void MainDialog::CmOptions(TMessage&) {
    OpenOptionsDialog(*this);
}

void MainDialog::CmHelp(TMessage&) {
    OpenHelp(*this);
}

void MainDialog::WMClose(TMessage&) {
    // The video is closed only when the script names one. The device is closed even if no video is
    // open.
    if (!session_.Script().VideoName.empty()) {
        if (presentation::VideoIsOpen(session_.video))
            presentation::CloseVideo(session_.video, HWindow);
        presentation::CloseVideoDevice();
    }
    // Unlike CmCancel, closing the window does not wait for decompressing to end.
    EnableWindow(GetDlgItem(HWindow, IDCANCEL), FALSE);
    CloseWindow(IDCANCEL);
}

void MainDialog::WMSysColorChange(TMessage&) {
    // Colour changes are passed to Ctl3d only when it is loaded and exports CTL3DCOLORCHANGE.
    if (!session_.Ctl3dLoaded()) return;
    if (auto change = reinterpret_cast<Ctl3dColorChangeProc>(
            GetProcAddress(session_.ctl3dLibrary, "CTL3DCOLORCHANGE")))
        change();
}

void MainDialog::MMMciNotify(TMessage& msg) {
    presentation::HandleVideoNotify(session_, msg.WParam);
}

void MainDialog::WMQueryNewPalette(TMessage& msg) {
    // The presentation code's answer becomes the message's result.
    msg.Result = presentation::HandleQueryNewPalette(session_.bitmap, HWindow, LastPaletteRealized);
}

void MainDialog::WMPaletteChanged(TMessage& msg) {
    presentation::HandlePaletteChanged(session_.bitmap, HWindow, HandleFromWord<HWND>(msg.WParam),
                                       LastPaletteRealized);
}

void MainDialog::WMPaletteIsChanging(TMessage&) {}

void MainDialog::WMDde(TMessage& msg) {
    HandleDdeMessage(*this, msg.Message, msg.WParam, msg.LParam);
}

}  // namespace installer::ui
