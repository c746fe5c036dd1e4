// The installer's one main window: a modeless dialog that shows the target directory, the
// buttons, the file being placed, two percent bars, drawn labels and two blinking lamps, and, as
// the setup script asks, a menu bar and a bitmap above the controls. It works on the run's
// session, which the application object (InstallerApp) owns and hands it; its own fields are the
// drawing's and the DDE link's. Its response table binds the handlers below to its messages and
// commands; the application object makes it and holds the close check.
#pragma once

#include <array>
#include <string>

#include "installer/engine/run_state.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "installer/ui/main_layout.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/user/tdialog.h"

namespace installer::ui {

inline constexpr UINT kLampTimer = 1;
inline constexpr UINT kLampInterval = 500;

class MainDialog : public TDialog {
  public:
    // Construction: PERCENTBARGETVERSION, the run's InstallerDirectory. The template is the
    // main template of the session's language (TESSARO or TESSARO_ALT); no parent. The session
    // outlives the dialog.
    explicit MainDialog(InstallSession& session);
    // Destruction: brushes, timer, bitmap.
    ~MainDialog() override;

    InstallSession& Session() const { return session_; }

    // Fields of the dialog itself.
    BOOL BlinkPhase = FALSE;
    WORD DdeServer = 0;  // the DDE link
    WORD DdeState = 0;
    UINT BitmapHeight = 0;
    UINT BitmapWidth = 0;
    HBRUSH BackgroundBrush{};
    HBRUSH LampBrush{};
    UINT LastPaletteRealized = 0;

    // The class the template names: a dialog class with the program's icon TESSARO.
    void GetWindowClass(WNDCLASS& wndClass) override;

    static const ResponseTable& Responses();
    const ResponseTable& GetResponses() const override { return Responses(); }

    // Handlers of the response table.
    void WMInitDialog(TMessage& msg);
    void WMPaint(TMessage& msg);
    void WMTimer(TMessage& msg);
    void WMCommand(TMessage& msg);
    void WMClose(TMessage& msg);
    void CmOk(TMessage& msg);
    void CmCancel(TMessage& msg);
    void CmOptions(TMessage& msg);
    void CmHelp(TMessage& msg);
    void WMSysColorChange(TMessage& msg);
    void MMMciNotify(TMessage& msg);
    void WMQueryNewPalette(TMessage& msg);
    void WMPaletteChanged(TMessage& msg);
    void WMPaletteIsChanging(TMessage& msg);
    void WMDde(TMessage& msg);

    // Where the labels and lamps are painted now, in client coordinates, with the font of `dc`.
    MainPaintGeometry PaintGeometry(HDC dc) const;

  private:
    InstallSession& session_;

    void BuildMenus();
    void LayOut(bool withBitmap);
    void HideButton(int id);
};

// The main dialog object while it exists (the application's main window), or null.
MainDialog* TheMainDialog();

// Sends the total percentage of the main dialog's run to its total bar (control 103).
void UpdateTotalBar();

}  // namespace installer::ui
