// The installer's one main window: a modeless dialog that shows the target directory, the
// buttons, the file being placed, two percent bars, drawn labels and two blinking lamps, and, as
// the setup script asks, a menu bar and a bitmap above the controls. Its fields are the run's
// state (RunState) and its own; the handlers below are bound to its messages by the dialog
// procedure in main_dialog.cpp.
#pragma once

#include <array>

#include "installer/engine/run_state.h"
#include "platform/core/handles.h"
#include "platform/core/win_types.h"

inline constexpr int kTargetDirectoryControl = 105;
inline constexpr int kCurrentFileControl = 666;
inline constexpr int kCurrentFileBar = 106;
inline constexpr int kCurrentFileFrame = 110;
inline constexpr int kTotalBar = 103;
inline constexpr int kTotalFrame = 108;
inline constexpr int kOptionsButton = 104;
inline constexpr int kHelpButton = 998;
inline constexpr UINT kLampTimer = 1;
inline constexpr UINT kLampInterval = 500;
// Command ids of the menu items: display item n (from 0) is 2222 + n, print item n 1111 + n.
inline constexpr UINT kFirstDisplayCommand = 2222;
inline constexpr UINT kFirstPrintCommand = 1111;

// The window handle of the main dialog, owner of most message boxes.
extern HWND MainWindowHandle;
// The client rectangles of the lamps, recorded at every paint.
extern RECT CopyLampRect;
extern RECT DecompressLampRect;

class MainDialog : public RunState {
  public:
    // Construction: initial values, option line tables, PERCENTBARGETVERSION, InstallerDirectory.
    MainDialog();
    // Destruction: brushes, timer, bitmap.
    ~MainDialog();
    MainDialog(const MainDialog&) = delete;
    MainDialog& operator=(const MainDialog&) = delete;

    // Creates the window from the template `templateName` of `instance`, with no parent. Null
    // when it cannot be made.
    HWND Create(HINSTANCE instance, const char* templateName);
    HWND Handle() const { return hwnd_; }

    // Fields of the dialog itself.
    BOOL BlinkPhase = FALSE;
    WORD DdeServer = 0;  // the DDE link
    WORD DdeState = 0;
    UINT BitmapHeight = 0;
    UINT BitmapWidth = 0;
    HBRUSH BackgroundBrush{};
    HBRUSH LampBrush{};
    UINT LastPaletteRealized = 0;
    // One flag per line (100) of each of the 10 options; all 1 at construction.
    std::array<std::array<WORD, 100>, 10> LineSelected{};

    // Handlers.
    BOOL OnInitDialog(HWND hwnd);
    void OnPaint();
    void OnTimer();
    void OnCommand(WPARAM id, LPARAM lParam);
    void OnCancel();
    void OnClose();
    void OnDestroy();

  private:
    void BuildMenus();
    void LayOut(bool withBitmap);
    void HideButton(int id);
    void ReleaseResources();

    HWND hwnd_{};
    bool released_ = false;
};

// The main dialog object while it exists (the application's main window), or null.
MainDialog* TheMainDialog();

// Sends the total percentage of the main dialog's run to its total bar (control 103).
void UpdateTotalBar();

// The close check (CanClose of the application): TRUE when the program may close now. During an
// installation it asks string 20; Yes sets CancelRequested, No re-enables Cancel.
BOOL CanCloseInstaller();

// Whether the help window was opened (the close check tells the help program to quit).
extern BOOL HelpWindowOpened;
