#include "installer/ui/main_dialog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "installer/resources/installer_resources.h"
#include "installer/startup/program.h"
#include "installer/startup/script_values.h"
#include "installer/startup/setup_script.h"
#include "installer/startup/startup.h"
#include "installer/ui/main_dialog_commands.h"
#include "installer/ui/main_layout.h"
#include "installer/ui/presentation/presentation.h"
#include "percentbar/percentbar.h"
#include "platform/core/environment.h"
#include "platform/core/message_queue.h"
#include "platform/core/module.h"
#include "platform/core/paint.h"
#include "platform/core/timers.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/menu.h"
#include "platform/dialog/message_box.h"
#include "platform/gdi/gdi.h"
#include "platform/system/stand_in_libraries.h"

HWND MainWindowHandle{};
RECT CopyLampRect;
RECT DecompressLampRect;
BOOL HelpWindowOpened = FALSE;

namespace {

MainDialog* theMainDialog = nullptr;

BOOL MainDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MainDialog* d = theMainDialog;
    if (!d) return FALSE;
    switch (message) {
        case WM_INITDIALOG:
            return d->OnInitDialog(hwnd);
        case WM_PAINT:
            d->OnPaint();
            return TRUE;
        case WM_TIMER:
            d->OnTimer();
            return TRUE;
        case WM_COMMAND:
            d->OnCommand(wParam, lParam);
            return TRUE;
        case WM_CLOSE:
            d->OnClose();
            return TRUE;
        case WM_SYSCOLORCHANGE:
            if (SetupScript.UseCtl3D) {
                if (auto change = reinterpret_cast<Ctl3dColorChangeProc>(
                        GetProcAddress(Ctl3dLibrary, "CTL3DCOLORCHANGE")))
                    change();
            }
            return TRUE;
        case MM_MCINOTIFY:
            HandleVideoNotify(wParam);
            return TRUE;
        case WM_QUERYNEWPALETTE:
            HandleQueryNewPalette(hwnd, d->LastPaletteRealized);
            return TRUE;
        case WM_PALETTECHANGED:
            HandlePaletteChanged(hwnd, HandleFromWord<HWND>(wParam), d->LastPaletteRealized);
            return TRUE;
        case WM_PALETTEISCHANGING:
            return TRUE;
        case WM_DDE_ACK:
        case WM_DDE_TERMINATE:
            HandleDdeMessage(*d, message, wParam, lParam);
            return TRUE;
        case WM_DESTROY:
            d->OnDestroy();
            return FALSE;
        default:
            return FALSE;
    }
}

std::string ModuleFileName(int limit) {
    std::string path(static_cast<std::size_t>(limit) + 1, '\0');
    path.resize(static_cast<std::size_t>(GetModuleFileName(hInstance, path.data(), limit + 1)));
    return path;
}

// The dialog's window class bears the template's name: a dialog class with the program's icon.
void RegisterMainDialogClass(HINSTANCE instance, const char* name) {
    WNDCLASS wc{};
    if (GetClassInfo(instance, name, &wc)) return;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = instance;
    wc.hbrBackground = HandleFromWord<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

RECT ScreenRect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

}  // namespace

MainDialog* TheMainDialog() {
    return theMainDialog;
}

void UpdateTotalBar() {
    if (theMainDialog) UpdateTotalBar(theMainDialog->Handle(), *theMainDialog);
}

MainDialog::MainDialog() {
    for (auto& option : LineSelected) option.fill(1);
    // Importing this binds the percent-bar library, whose class the template names.
    PERCENTBARGETVERSION();
    std::string path = ModuleFileName(199);
    const std::size_t slash = path.rfind('\\');
    InstallerDirectory = slash == std::string::npos ? path : path.substr(0, slash);
    theMainDialog = this;
}

MainDialog::~MainDialog() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    ReleaseResources();
    if (theMainDialog == this) theMainDialog = nullptr;
}

HWND MainDialog::Create(HINSTANCE instance, const char* templateName) {
    RegisterMainDialogClass(instance, templateName);
    theMainDialog = this;
    hwnd_ = CreateDialog(instance, templateName, HWND{}, MainDialogProc);
    return hwnd_;
}

BOOL MainDialog::OnInitDialog(HWND hwnd) {
    hwnd_ = hwnd;
    LoadSetupScript(hwnd);
    const SetupScriptRecord& s = SetupScript;
    if (s.UseCtl3D) {
        if (auto subclass = reinterpret_cast<Ctl3dSubclassDlgExProc>(
                GetProcAddress(Ctl3dLibrary, "CTL3DSUBCLASSDLGEX")))
            subclass(hwnd, 0xFFFF);
    }
    BackgroundBrush =
        CreateSolidBrush(RGB(static_cast<BYTE>(s.Rot % 256), static_cast<BYTE>(s.Gruen % 256),
                             static_cast<BYTE>(s.Blau % 256)));
    LampBrush = CreateSolidBrush(RGB(255, 0, 0));
    BytesExpected = s.Installgroesse;
    TargetDirectory = s.Zielverzeichnis;
    TargetDirectoryCopy = TargetDirectory;
    SetDlgItemText(hwnd, kTargetDirectoryControl, TargetDirectory.c_str());
    const std::string program = ModuleFileName(149);
    SourceDrive =
        program.empty()
            ? 0
            : static_cast<UINT>(std::toupper(static_cast<unsigned char>(program[0])) - 'A');
    MainWindowHandle = hwnd;
    SetWindowText(hwnd, s.FensterTitel.c_str());

    if (s.ShowDatei || s.ShowDruck) {
        BuildMenus();
        if (!s.ShowBitmap) LayOut(false);
    }
    if (s.ShowBitmap) {
        const std::string directory = installer::ProgramDirectory(ModuleFileName(79));
        const std::string path = installer::FileBesideInstaller(directory, s.BitmapName);
        if (LoadIntroBitmap(path.c_str(), BitmapHeight, BitmapWidth))
            InvalidateRect(hwnd, nullptr, FALSE);
        LayOut(true);
    }
    SetTimer(hwnd, kLampTimer, kLampInterval, nullptr);
    if (!s.EnableOptions) HideButton(kOptionsButton);
    if (s.Hilfedatei.empty()) HideButton(kHelpButton);
    if (!s.EnableInstallDir) EnableWindow(GetDlgItem(hwnd, kTargetDirectoryControl), FALSE);
    return TRUE;
}

void MainDialog::BuildMenus() {
    const SetupScriptRecord& s = SetupScript;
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
    SetMenu(hwnd_, bar);
    DrawMenuBar(hwnd_);
}

void MainDialog::LayOut(bool withBitmap) {
    RECT client;
    GetClientRect(hwnd_, &client);
    MainLayoutInput in;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.clientWidth = client.Width();
    in.clientHeight = client.Height();
    in.captionHeight = GetSystemMetrics(SM_CYCAPTION);
    in.menuHeight = IsNull(GetMenu(hwnd_)) ? 0 : GetSystemMetrics(SM_CYMENU);
    in.bitmapWidth = static_cast<int>(BitmapWidth);
    in.bitmapHeight = static_cast<int>(BitmapHeight);
    in.withBitmap = withBitmap;
    const MainWindowPlacement p = PlaceMainWindow(in);
    MoveWindow(hwnd_, p.left, p.top, p.width, p.height, TRUE);
    for (HWND c = GetWindow(hwnd_, GW_CHILD); !IsNull(c); c = GetWindow(c, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(c);
        if (id < 1 || id > 998) continue;
        const RECT r = ScreenRect(c);
        const POINT at = PlaceControl(in, p, r);
        MoveWindow(c, at.x, at.y, r.Width(), r.Height(), TRUE);
    }
}

void MainDialog::HideButton(int id) {
    const HWND button = GetDlgItem(hwnd_, id);
    EnableWindow(button, FALSE);
    MoveWindow(button, -10, -10, 0, 0, FALSE);
}

void MainDialog::OnPaint() {
    const SetupScriptRecord& s = SetupScript;
    RECT client;
    GetClientRect(hwnd_, &client);
    int bitmapLeft = 0;
    if (s.ShowBitmap && static_cast<int>(BitmapWidth) < client.Width())
        bitmapLeft = (client.Width() - static_cast<int>(BitmapWidth)) / 2;

    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd_, &ps);
    if (!s.UseCtl3D) {
        const HBRUSH old = SelectObject(dc, BackgroundBrush);
        Rectangle(dc, -1, -1, client.right + 1, client.bottom + 1);
        SelectObject(dc, old);
    }
    SetBkMode(dc, TRANSPARENT);
    const auto text = [](UINT id) { return installer::LoadInstallerString(id, 19); };
    const std::string installingIn = text(37), file = text(36), currentFile = text(40),
                      total = text(41), copying = text(38), decompressing = text(31);

    MainPaintInput in;
    in.window = ScreenRect(hwnd_);
    in.totalBar = ScreenRect(GetDlgItem(hwnd_, kTotalBar));
    in.targetField = ScreenRect(GetDlgItem(hwnd_, kTargetDirectoryControl));
    in.currentFile = ScreenRect(GetDlgItem(hwnd_, kCurrentFileControl));
    in.currentFileFrame = ScreenRect(GetDlgItem(hwnd_, kCurrentFileFrame));
    in.totalFrame = ScreenRect(GetDlgItem(hwnd_, kTotalFrame));
    in.captionAndMenu = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    in.textHeight =
        HIWORD(GetTextExtent(dc, file.c_str(), std::min<int>(5, static_cast<int>(file.size()))));
    in.decompressingTextWidth =
        LOWORD(GetTextExtent(dc, decompressing.c_str(), static_cast<int>(decompressing.size())));
    const MainPaintGeometry g = MainPaintLayout(in);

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
    lamp(g.copyLamp, BlinkPhase && !Decompressing && InstallRunning);
    CopyLampRect = g.copyLamp;
    out(g.decompressing, decompressing);
    lamp(g.decompressLamp, BlinkPhase && Decompressing);
    DecompressLampRect = g.decompressLamp;
    BlinkPhase = !BlinkPhase;

    if (s.ShowBitmap) DrawIntroBitmap(dc, bitmapLeft, 0);
    EndPaint(hwnd_, &ps);
}

void MainDialog::OnTimer() {
    if (!InstallRunning) return;
    InvalidateRect(hwnd_, &CopyLampRect, FALSE);
    InvalidateRect(hwnd_, &DecompressLampRect, FALSE);
}

void MainDialog::OnCommand(WPARAM id, LPARAM lParam) {
    if (id >= kFirstPrintCommand && id < kFirstPrintCommand + kMenuItemsMax)
        PrintMenuFile(*this, id - kFirstPrintCommand);
    else if (id >= kFirstDisplayCommand && id < kFirstDisplayCommand + kMenuItemsMax)
        ShowMenuFile(*this, id - kFirstDisplayCommand);
    // The buttons answer their clicks (and the keyboard's commands), not other notifications.
    if (HIWORD(lParam) != BN_CLICKED) return;
    switch (id) {
        case IDOK:
            StartInstallRun(*this);
            break;
        case IDCANCEL:
            OnCancel();
            break;
        case kOptionsButton:
            OpenOptionsDialog(*this);
            break;
        case kHelpButton:
            OpenHelp(*this);
            break;
        default:
            break;
    }
}

void MainDialog::OnCancel() {
    if (Decompressing) return;
    EnableWindow(GetDlgItem(hwnd_, IDCANCEL), FALSE);
    if (CanCloseInstaller()) DestroyWindow(hwnd_);
}

void MainDialog::OnClose() {
    if (!SetupScript.VideoName.empty()) {
        if (presentation::VideoIsOpen()) CloseVideo(hwnd_);
        CloseVideoDevice();
    }
    EnableWindow(GetDlgItem(hwnd_, IDCANCEL), FALSE);
    if (CanCloseInstaller()) DestroyWindow(hwnd_);
}

void MainDialog::OnDestroy() {
    ReleaseResources();
    if (MainWindowHandle == hwnd_) MainWindowHandle = {};
    // The application's loop lasts as long as its main window.
    PostQuitMessage(0);
}

void MainDialog::ReleaseResources() {
    if (released_) return;
    released_ = true;
    if (!IsNull(BackgroundBrush)) DeleteObject(BackgroundBrush);
    if (!IsNull(LampBrush)) DeleteObject(LampBrush);
    BackgroundBrush = {};
    LampBrush = {};
    if (IsWindow(hwnd_)) KillTimer(hwnd_, kLampTimer);
    FreeIntroBitmap();
}

BOOL CanCloseInstaller() {
    if (CancelRequested || !InstallRunning) {
        if (HelpWindowOpened) QuitHelp();
        return TRUE;
    }
    const std::string question = installer::LoadInstallerString(20);
    MessageBeep(MB_ICONQUESTION);
    if (MessageBox(HWND{}, question.c_str(), SetupScript.MessageBoxTitel.c_str(),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        CancelRequested = TRUE;
    else
        EnableWindow(GetDlgItem(MainWindowHandle, IDCANCEL), TRUE);
    return FALSE;
}
